#include "platform/terminal/terminal_graphics.h"

#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/tmux_passthrough.h"
#include "platform/render.h"

namespace minas {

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
  if (withPixels.pixelWidth == 0 || withPixels.pixelHeight == 0) {
    withPixels.pixelWidth = capabilities.pixelWidth;
    withPixels.pixelHeight = capabilities.pixelHeight;
  }
  resize(withPixels);
}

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
  // The last row stays free: a picture that reaches it makes some
  // terminals scroll.
  fittedSize(pixelWidth_, pixelHeight_ - cellHeight_, fittedWidth_, fittedHeight_);
  if (cellWidth_ == 0 || cellHeight_ == 0 || fittedWidth_ <= 0 || fittedHeight_ <= 0) {
    fittedWidth_ = fittedHeight_ = 0;
    return;
  }
  originColumn_ = (pixelWidth_ - fittedWidth_) / 2 / cellWidth_;
  originRow_ = (pixelHeight_ - cellHeight_ - fittedHeight_) / 2 / cellHeight_;
  if (fittedWidth_ != SURFACE_WIDTH) scaled_.resize(fittedWidth_, fittedHeight_);
}

void TerminalGraphics::placeAt(int x, int y, std::string& out) const {
  out += "\x1b[";
  out += std::to_string(originRow_ + y / cellHeight_ + 1);
  out += ';';
  out += std::to_string(originColumn_ + x / cellWidth_ + 1);
  out += 'H';
}

void TerminalGraphics::sendArea(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  if (area.width() <= 0 || area.height() <= 0) return;
  if (mode_ == GraphicsMode::KITTY) {
    kittyUpdate(picture, area, out);
    return;
  }
  // A sixel image starts at its cell's top left corner.
  area.left -= area.left % cellWidth_;
  area.top -= area.top % cellHeight_;
  placeAt(area.left, area.top, out);
  if (!passthrough_) {
    sixel_.encode(picture, area, out);
    return;
  }
  image_.clear();
  sixel_.encode(picture, area, image_);
  appendTmuxPassthrough(image_, out);
}

void TerminalGraphics::show(const ScreenUpdate& update, std::string& out) {
  const IndexedPicture frame = framePicture(*update.rendered);
  const bool scaled = fittedWidth_ != SURFACE_WIDTH;
  DirtyRegions regions = update.frame;
  if (!placed_) markWhole(regions);
  const int count = regions.whole ? 1 : regions.count;
  for (int i = 0; i < count; ++i) {
    const DirtyRect r = regions.whole ? DirtyRect{0, 0, frame.width, frame.height} : regions.rects[i];
    const DirtyRect area = scaled ? scaled_.update(frame, r) : r;
    const IndexedPicture picture = scaled ? scaled_.picture(frame.rgb) : frame;
    if (mode_ == GraphicsMode::KITTY && !placed_) {
      placeAt(0, 0, out);
      kittyWholePicture(picture, out);
    } else {
      sendArea(picture, area, out);
    }
  }
  placed_ = true;
}

void TerminalGraphics::clear(std::string& out) {
  if (mode_ == GraphicsMode::KITTY) kittyDelete(out);
  placed_ = false;
}

Letterbox TerminalGraphics::pictureArea() const {
  return Letterbox{originColumn_ * cellWidth_, originRow_ * cellHeight_, fittedWidth_, fittedHeight_};
}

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
