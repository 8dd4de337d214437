// What the screen shows, for those who do not see the picture whole: in a
// few words of plain UTF-8 (the page makes them the canvas's accessible
// name), the part of the picture the player follows (the game's arrow,
// which a zoomed page keeps in view), and the options a click chooses on a
// text screen (which the page widens into bands a finger can hit). Each
// screen says what it is as it is drawn.
#pragma once

#include <string_view>

namespace minas {

// `words` must outlive the screen: a string literal. A new screen has no
// place followed until it says one.
void describeScreen(std::string_view words);
std::string_view screenDescription();
// Counts the screens described: a screen drawn again under the same words
// is still a new screen.
unsigned describedScreens();

// A rectangle of the picture, in its pixels; empty when nothing is followed.
struct PictureArea {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PictureArea&) const = default;
};
void followArea(PictureArea area);
PictureArea followedArea();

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
// A new screen has no options until it offers them; one past
// MAX_SCREEN_OPTIONS is not kept.
void offerOption(ScreenOption option);
ScreenOptions screenOptions();

#ifdef MINAS_TESTING
// No screen described yet: a test's fresh start.
void clearScreenDescription();
#endif

}  // namespace minas
