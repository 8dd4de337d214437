// The kitty graphics protocol as every terminal that takes it shows it
// (kitty from its old releases on, konsole): each image is sent whole and
// placed at the cursor, its pixels as 24-bit RGB compressed with zlib
// (o=z). A change is a small image of its own placed over the first, not an
// edit of the first's frame, which some terminals ignore. Images are sent
// at the size they are shown, never with cell counts that would make the
// terminal scale them.
#pragma once

#include <string>

#include "platform/screen/dirty_regions.h"
#include "platform/terminal/indexed_picture.h"

namespace minas {

// The first image's number; the capability query uses another, 31, so the
// game's images take 1 and the numbers past the query's.
inline constexpr int KITTY_IMAGE_ID = 1;

// Appends `area` of the picture as image `id`, placed at the cursor (which
// stays where it is). An image of a higher number shows above those of
// lower ones where they overlap.
void kittyImage(const IndexedPicture& picture, DirtyRect area, int id, std::string& out);
// Appends what removes image `id` and its placement.
void kittyDelete(int id, std::string& out);
// Appends what removes every image the game placed.
void kittyDeleteAll(std::string& out);

}  // namespace minas
