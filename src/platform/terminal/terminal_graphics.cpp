/*
 * Turns rendered frames into sixel or kitty escape sequences, appended to the caller's string.
 * choose comes first: it picks the mode and calls resize, which works out the cell size, the
 * picture's fitted size and its origin in cells. show then scales the frame and sends it whole
 * while `placed_` is false, and afterwards only the changed areas, widened to whole cells. resize
 * and clear both reset `placed_`, so the next show after either starts again from a whole picture.
 */
#include "platform/terminal/terminal_graphics.h"

#include <algorithm>

#include "platform/present/render.h"
#include "platform/terminal/tmux_passthrough.h"

namespace minas {

namespace {

// What pads the picture to whole cells: black, as around the picture in
// the window.
constexpr std::uint16_t PADDING = TEXT_COLOR_BASE + 0;

// DECSC and DECRC.
constexpr char SAVE_CURSOR[] = "\0337";
constexpr char RESTORE_CURSOR[] = "\0338";

// For `n` from 0 up and `step` above 0: 17 by 8 gives 24 / 8 * 8 = 24, while 16 stays 16, as 23 /
// 8 is 2.
int roundUp(int n, int step) { return (n + step - 1) / step * step; }

}  // namespace

// Kitty goes before sixel except in tmux, where a terminal with both gets sixel. Sixel with too
// few colour registers counts as no graphics.
GraphicsMode chooseGraphics(const TerminalCapabilities& capabilities, bool inTmux) {
  if (capabilities.kitty && !inTmux) return GraphicsMode::KITTY;
  if (capabilities.sixel && capabilities.colorRegisters >= SIXEL_REGISTERS) return GraphicsMode::SIXEL;
  return GraphicsMode::NONE;
}

void TerminalGraphics::choose(const TerminalCapabilities& capabilities, bool inTmux, const TerminalSize& size) {
  mode_ = chooseGraphics(capabilities, inTmux);
  passthrough_ = inTmux;
  pixelMouse_ = mode_ != GraphicsMode::NONE && capabilities.pixelMouse;
  TerminalSize withPixels = size;
  // The terminal's own answer stands in for both pixel sizes when either is missing, so that width
  // and height come from one source.
  if (withPixels.pixelWidth == 0 || withPixels.pixelHeight == 0) {
    withPixels.pixelWidth = capabilities.pixelWidth;
    withPixels.pixelHeight = capabilities.pixelHeight;
  }
  resize(withPixels);
}

// In cells, and used only for sixel images passed through tmux.
void TerminalGraphics::setPaneOrigin(int column, int row) {
  paneColumn_ = column;
  paneRow_ = row;
}

// Runs on each change of size. With no pixel size in `size`, the cells known from before give one:
// cells 10 wide and 100 columns make 1000 pixels. With none ever known, the fitted size becomes 0
// and no origin is worked out.
void TerminalGraphics::resize(const TerminalSize& size) {
  placed_ = false;
  if (size.pixelWidth > 0 && size.pixelHeight > 0) {
    pixelWidth_ = size.pixelWidth;
    pixelHeight_ = size.pixelHeight;
  } else if (cellWidth_ > 0) {
    // The terminal told its pixels only once: its cells keep their size.
    pixelWidth_ = cellWidth_ * size.columns;
    pixelHeight_ = cellHeight_ * size.rows;
  }
  if (pixelWidth_ == 0 || size.columns == 0 || size.rows == 0) {
    fittedWidth_ = fittedHeight_ = 0;
    return;
  }
  cellWidth_ = pixelWidth_ / size.columns;
  cellHeight_ = pixelHeight_ / size.rows;
  // Only whole cells: a terminal may count its border in its pixel size.
  // The last row stays free: a picture that reaches it makes the terminal
  // scroll.
  const int width = cellWidth_ * size.columns, height = cellHeight_ * (size.rows - 1);
  fittedSize(width, height, fittedWidth_, fittedHeight_);
  // Fewer pixels than columns or rows give a cell size of 0, which the divisions below could not
  // take.
  if (cellWidth_ == 0 || cellHeight_ == 0 || fittedWidth_ <= 0 || fittedHeight_ <= 0) {
    fittedWidth_ = fittedHeight_ = 0;
    return;
  }
  // Centred, then cut down to a whole cell, where the cursor can stand. With cells 10 wide, a
  // width of 800 and a fitted width of 613, the spare 187 gives 93, so column 9; the padded width
  // is 620.
  originColumn_ = (width - fittedWidth_) / 2 / cellWidth_;
  originRow_ = (height - fittedHeight_) / 2 / cellHeight_;
  const int paddedWidth = std::min(roundUp(fittedWidth_, cellWidth_), width - originColumn_ * cellWidth_);
  const int paddedHeight = std::min(roundUp(fittedHeight_, cellHeight_), height - originRow_ * cellHeight_);
  scaled_.resize(fittedWidth_, fittedHeight_, paddedWidth, paddedHeight, PADDING);
}

// Takes a pixel of the scaled picture and moves the cursor to its cell, counted from 1 as the
// terminal does. With cells 20 high and the origin in row 2, y = 40 gives row 2 + 2 + 1 = 5. Past
// tmux the pane's place is added, since the outer terminal counts from its own corner.
void TerminalGraphics::placeAt(int x, int y, bool pastTmux, std::string& out) const {
  out += "\x1b[";
  out += std::to_string(originRow_ + y / cellHeight_ + 1 + (pastTmux ? paneRow_ : 0));
  out += ';';
  out += std::to_string(originColumn_ + x / cellWidth_ + 1 + (pastTmux ? paneColumn_ : 0));
  out += 'H';
}

// An image can start only at a cell's corner, so left and top go down and right and bottom up:
// with cells 10 wide, 23 to 41 becomes 20 to 50. The picture is asked for its size alone, so it
// needs no colours.
DirtyRect TerminalGraphics::onWholeCells(DirtyRect area) const {
  const IndexedPicture padded = scaled_.picture(nullptr);
  area.left -= area.left % cellWidth_;
  area.top -= area.top % cellHeight_;
  area.right = std::min(roundUp(area.right, cellWidth_), padded.width);
  area.bottom = std::min(roundUp(area.bottom, cellHeight_), padded.height);
  return area;
}

// `area` must start at a cell's corner, or the image would land up to a cell away from its place.
void TerminalGraphics::sendSixel(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  if (!passthrough_) {
    placeAt(area.left, area.top, false, out);
    sixel_.encode(picture, area, out);
    return;
  }
  // tmux passes the image on at once, wherever the cursor of the terminal
  // around it stands, and keeps the pane's cursor moves to itself: the
  // move goes with the image, and the cursor is put back where tmux left it.
  image_ = SAVE_CURSOR;
  placeAt(area.left, area.top, true, image_);
  sixel_.encode(picture, area, image_);
  image_ += RESTORE_CURSOR;
  appendTmuxPassthrough(image_, out);
}

// The deletion goes out before the new image, which it would otherwise take away too. With the old
// parts gone, their ids can be given out again, from the one after the whole picture's.
void TerminalGraphics::sendKittyWhole(const IndexedPicture& picture, std::string& out) {
  kittyDeleteAll(out);
  kittyPartCount_ = 0;
  nextKittyId_ = KITTY_IMAGE_ID + 1;
  placeAt(0, 0, false, out);
  kittyImage(picture, DirtyRect{0, 0, picture.width, picture.height}, KITTY_IMAGE_ID, out);
}

// Lays the changed area over the picture as an image of its own, under a new id. When the list is
// full even after the clearing below, the whole picture goes instead and empties it.
void TerminalGraphics::sendKittyPart(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  // The parts it covers whole are of no more use.
  int kept = 0;
  for (int i = 0; i < kittyPartCount_; ++i) {
    const DirtyRect& old = kittyParts_[i].area;
    if (old.left >= area.left && old.right <= area.right && old.top >= area.top && old.bottom <= area.bottom) {
      kittyDelete(kittyParts_[i].id, out);
    } else {
      // Closes the gaps in place, in order: with the second of three parts covered, the third
      // moves to index 1 and `kept` ends at 2.
      kittyParts_[kept++] = kittyParts_[i];
    }
  }
  kittyPartCount_ = kept;
  if (kittyPartCount_ == MAX_KITTY_PARTS) {
    sendKittyWhole(picture, out);
    return;
  }
  const int id = nextKittyId_++;
  kittyParts_[kittyPartCount_++] = KittyPart{id, area};
  placeAt(area.left, area.top, false, out);
  kittyImage(picture, area, id, out);
}

// Call it only with a graphics mode chosen and a fitted size: a mode other than KITTY is sent as
// sixel, and the rounding divides by the cell size.
void TerminalGraphics::show(const ScreenUpdate& update, std::string& out) {
  const IndexedPicture frame = framePicture(*update.rendered);
  const IndexedPicture picture = scaled_.picture(frame.rgb);
  // Kept for sendWholeAgain, which is given no frame to take the colours from.
  std::copy(frame.rgb, frame.rgb + FRAME_COLORS, rgb_);
  if (!placed_ || update.frame.whole) {
    scaled_.update(frame, DirtyRect{0, 0, frame.width, frame.height});
    const DirtyRect all{0, 0, picture.width, picture.height};
    if (mode_ == GraphicsMode::KITTY) {
      sendKittyWhole(picture, out);
    } else {
      sendSixel(picture, all, out);
    }
    placed_ = true;
    return;
  }
  for (int i = 0; i < update.frame.count; ++i) {
    // The scaler gives back the area it changed in scaled pixels, which is then widened to cells.
    const DirtyRect area = onWholeCells(scaled_.update(frame, update.frame.rects[i]));
    if (area.width() <= 0 || area.height() <= 0) continue;
    if (mode_ == GraphicsMode::KITTY) {
      sendKittyPart(picture, area, out);
    } else {
      sendSixel(picture, area, out);
    }
  }
}

// Replaces the pile of kitty parts by one image of the pixels already scaled. It writes nothing
// for sixel, or before a picture has been placed.
void TerminalGraphics::sendWholeAgain(std::string& out) {
  if (mode_ == GraphicsMode::KITTY && placed_) sendKittyWhole(scaled_.picture(rgb_), out);
}

// For sixel nothing is written, so the caller has to erase the screen itself.
void TerminalGraphics::clear(std::string& out) {
  if (mode_ == GraphicsMode::KITTY) kittyDeleteAll(out);
  kittyPartCount_ = 0;
  placed_ = false;
}

// In pixels from the terminal's corner, without the padding.
Letterbox TerminalGraphics::pictureArea() const {
  return Letterbox{originColumn_ * cellWidth_, originRow_ * cellHeight_, fittedWidth_, fittedHeight_};
}

// In the same pixels as pictureArea. A report in cells gives the cell's middle: column 3 with
// cells 10 wide is 35. Positions beside the picture are not turned away here.
bool TerminalGraphics::mousePosition(const TerminalInput& input, int& x, int& y) const {
  if (input.pixels) {
    x = input.x;
    y = input.y;
  } else {
    x = input.x * cellWidth_ + cellWidth_ / 2;
    y = input.y * cellHeight_ + cellHeight_ / 2;
  }
  return true;
}

}  // namespace minas
