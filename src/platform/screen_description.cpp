/*
 * Holds the current screen's words and followed area; describeScreen resets the area, so
 * followArea has to be called after it.
 */
#include "platform/screen_description.h"

namespace minas {

namespace {
std::string_view described;
PictureArea followed;
}  // namespace

void describeScreen(std::string_view words) {
  described = words;
  followed = PictureArea{};
}

std::string_view screenDescription() { return described; }

void followArea(PictureArea area) { followed = area; }

PictureArea followedArea() { return followed; }

}  // namespace minas
