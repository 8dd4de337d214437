// The 640 x 480 graphics surface as plain data: palette indices, a palette
// of 6-bit triples, the drawing colour and the current position, and the
// graphics operations over it. Pixels are 0-based (x, y), y downwards.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/dirty_regions.h"

namespace minas {

struct ScreenModel;

inline constexpr int SURFACE_WIDTH = 640;
inline constexpr int SURFACE_HEIGHT = 480;
inline constexpr int PALETTE_SIZE = 256;

struct Surface {
  std::uint8_t pixels[SURFACE_HEIGHT][SURFACE_WIDTH] = {};
  std::uint8_t palette[PALETTE_SIZE][3] = {};  // red, green, blue, 0 to 63
  bool open = false;
  // Every field starts at zero, so that the one surface of the program is
  // no file space (.bss); openGraphics sets what a new surface starts with.
  std::uint8_t color = 0;
  int positionX = 0;
  int positionY = 0;
  // Pixels changed since the last present.
  DirtyRegions dirty = DirtyRegions::none();

  std::uint8_t pixel(int x, int y) const { return pixels[y][x]; }
};

// Opens the 640 x 480 x 256 surface, cleared to index 0. "SVGA256" in mode 2
// is the one combination the game asks for; others open the same surface.
// Opening the surface and drawing texts also change its grid and texts.
void openGraphics(ScreenModel& s, std::string_view driverName, int mode);
void closeGraphics(Surface& s);
void putPixel(Surface& s, int x, int y, int color);
void setColor(Surface& s, int color);
void outTextXY(ScreenModel& s, int x, int y, std::string_view text);
void moveTo(Surface& s, int x, int y);
void outText(ScreenModel& s, std::string_view text);
int getMaxX();
int getMaxY();
void loadPalette(Surface& s, int first, int count, const std::uint8_t* triples);

}  // namespace minas
