// The kitty graphics protocol: the whole picture sent once as an image
// placed at the cursor, then changed parts written into it in place
// (action f on its root frame). The picture is sent at the size it is to
// be shown, never with cell counts that would make the terminal scale it.
#pragma once

#include <string>

#include "platform/dirty_regions.h"
#include "platform/terminal/indexed_picture.h"

namespace minas {

// The image's number; the capability query uses another.
inline constexpr int KITTY_IMAGE_ID = 1;

// Appends the picture as image KITTY_IMAGE_ID, placed at the cursor
// (which stays where it is).
void kittyWholePicture(const IndexedPicture& picture, std::string& out);
// Appends `area` of the picture, written over the same place of the image.
void kittyUpdate(const IndexedPicture& picture, DirtyRect area, std::string& out);
// Appends what removes the image.
void kittyDelete(std::string& out);

}  // namespace minas
