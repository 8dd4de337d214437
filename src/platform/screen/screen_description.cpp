#include "platform/screen/screen_description.h"

#include "platform/screen/spoken_words.h"

namespace minas {

namespace {
std::string_view described;
PictureArea followed;
unsigned screens = 0;
}  // namespace

void describeScreen(std::string_view words) {
  described = words;
  ++screens;
  followed = PictureArea{};
  // Words said for the screen before are no longer its own.
  clearSpokenWords();
}

std::string_view screenDescription() { return described; }

unsigned describedScreens() { return screens; }

void followArea(PictureArea area) { followed = area; }

PictureArea followedArea() { return followed; }

}  // namespace minas
