// The picture a window shows as its icon: 16 x 16 pixels, red, green and
// blue bytes row by row from the top. The game draws it; the window only
// shows it.
#pragma once

#include <cstdint>

namespace minas {

struct WindowIcon {
  static constexpr int SIZE = 16;
  std::uint8_t rgb[SIZE * SIZE * 3] = {};
};

}  // namespace minas
