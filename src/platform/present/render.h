// Turns the screen model into a picture at its native size: the text screen
// as 640 x 400 (8 x 16 glyphs, with its cursor), or the open surface as
// 640 x 480 with any console text over it. Pixels are indices into one
// colour table: 0 to 255 the surface palette, 256 to 271 the text colours.
// The presenter renders through it for every display, so a test sees
// exactly what the window shows.
#pragma once

#include <cstdint>

#include "platform/screen/dirty_regions.h"
#include "platform/screen/surface.h"

namespace minas {

struct ScreenModel;

// A text cell is one 8 x 16 glyph.
inline constexpr int TEXT_GLYPH_WIDTH = 8;
inline constexpr int TEXT_GLYPH_HEIGHT = 16;
inline constexpr int TEXT_PIXEL_WIDTH = 640;
inline constexpr int TEXT_PIXEL_HEIGHT = 400;
inline constexpr int TEXT_COLOR_BASE = 256;
inline constexpr int FRAME_COLORS = TEXT_COLOR_BASE + 16;

// The 16 PC text colours as 0xRRGGBB.
extern const std::uint32_t TEXT_COLOR_RGB[16];

// A 6-bit palette intensity on the 8-bit scale, rounded.
constexpr std::uint8_t expandIntensity(std::uint8_t v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

struct Frame {
  int width = TEXT_PIXEL_WIDTH;
  int height = TEXT_PIXEL_HEIGHT;
  std::uint16_t index[SURFACE_HEIGHT][SURFACE_WIDTH] = {};
  std::uint32_t rgb[FRAME_COLORS] = {};  // 0xRRGGBB for each index

  std::uint32_t pixelRgb(int x, int y) const { return rgb[index[y][x]]; }
};

// The text screen and the surface of `screen` as pixels. `cursorOn` is the
// blink phase: the cursor shows only when it is on and the cursor shape is
// visible.
void renderFrame(Frame& frame, const ScreenModel& screen, bool cursorOn);
// The same, only inside `area` (pixels of the frame); the rest of `frame`
// keeps what an earlier render left there.
void renderRegion(Frame& frame, const ScreenModel& screen, DirtyRect area, bool cursorOn);

}  // namespace minas
