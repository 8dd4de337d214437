#include "platform/screen/screen_description.h"

#include "platform/screen/screen_model.h"

namespace minas {

void describeScreen(ScreenModel& s, std::string_view words) {
  s.description.words = words;
  ++s.description.screens;
  s.description.followed = PictureArea{};
  s.description.offered = ScreenOptions{};
  // Words said for the screen before are no longer its own.
  s.spoken = SpokenWords{};
}

void offerOption(ScreenDescription& d, ScreenOption option) {
  if (d.offered.count < MAX_SCREEN_OPTIONS) d.offered.options[d.offered.count++] = option;
}

}  // namespace minas
