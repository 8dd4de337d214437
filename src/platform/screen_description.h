// What the screen shows, in a few words of plain UTF-8, for those who do not
// see the picture: the page makes it the canvas's accessible name. Each
// screen says what it is as it is drawn.
#pragma once

#include <string_view>

namespace minas {

// `words` must outlive the screen: a string literal.
void describeScreen(std::string_view words);
std::string_view screenDescription();

}  // namespace minas
