#pragma once

#include <cstdint>

namespace minas {

// hh:mm:ss, each field at least two digits, taken as unsigned. On the text
// screen at the cursor (textForm) or on the surface at the current position.
void showTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds, bool textForm);

}  // namespace minas
