// The texts drawn on the surface with its 8 x 8 font: where each stands,
// in which colour. A display that cannot show the surface's pixels shows
// them as text. A text drawn over another replaces it; one whose strokes
// were painted over since is no longer there (textStands).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/surface.h"
#include "platform/text/short_string.h"

namespace minas {

inline constexpr int SURFACE_TEXT_CAPACITY = SURFACE_WIDTH / 8;
inline constexpr int SURFACE_TEXTS_MAX = 16;

struct SurfaceText {
  int x = 0, y = 0;  // top left pixel
  std::uint8_t color = 0;
  ShortString<SURFACE_TEXT_CAPACITY> text;  // CP437
};

struct SurfaceTexts {
  SurfaceText texts[SURFACE_TEXTS_MAX];
  int count = 0;
  // Set at every change; the display that shows them clears it.
  bool changed = false;
};

// Called by the surface as it draws a text; the oldest text gives way
// when the list is full.
void recordSurfaceText(SurfaceTexts& t, int x, int y, std::uint8_t color, std::string_view text);
void clearSurfaceTexts(SurfaceTexts& t);

// True while every stroke of the text still shows in its colour.
bool textStands(const Surface& surface, const SurfaceText& text);

}  // namespace minas
