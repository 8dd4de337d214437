// What the screen shows, for those who do not see the picture whole: in a
// few words of plain UTF-8 (the page makes them the canvas's accessible
// name), the part of the picture the player follows (the game's arrow,
// which a zoomed page keeps in view) and the options a finger may choose.
// Each screen says what it is as it is drawn.
#pragma once

#include <string_view>

namespace minas {

struct ScreenModel;

// A rectangle of the picture, in its pixels; empty when nothing is followed.
struct PictureArea {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PictureArea&) const = default;
};

// An option's text on the text screen: its row and first column (from 1)
// and its length in characters.
struct ScreenOption {
  int row = 0, column = 0, length = 0;
  bool operator==(const ScreenOption&) const = default;
};
inline constexpr int MAX_SCREEN_OPTIONS = 8;
struct ScreenOptions {
  ScreenOption options[MAX_SCREEN_OPTIONS] = {};
  int count = 0;
  bool operator==(const ScreenOptions&) const = default;
};

struct ScreenDescription {
  std::string_view words;  // a string literal
  PictureArea followed;
  ScreenOptions offered;
  // Counts the screens described: a screen drawn again under the same words
  // is still a new screen.
  unsigned screens = 0;
};

// `words` must outlive the screen: a string literal. A new screen has no
// place followed and no options until it says them, and no words said for
// the screen before.
void describeScreen(ScreenModel& s, std::string_view words);
// One past MAX_SCREEN_OPTIONS is not kept.
void offerOption(ScreenDescription& d, ScreenOption option);

}  // namespace minas
