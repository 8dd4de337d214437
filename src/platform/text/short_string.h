// Length-prefixed text of 8-bit characters with a fixed capacity, as the
// game keeps names and typed lines: no heap, a plain value to copy around.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace minas {

template <std::size_t Capacity>
struct ShortString {
  static_assert(Capacity <= 255, "the length must fit its byte");
  std::uint8_t length = 0;
  char chars[Capacity] = {};

  constexpr std::string_view view() const { return std::string_view(chars, length); }

  // Keeps as much of `text` as fits.
  constexpr void assign(std::string_view text) {
    length = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
    std::copy_n(text.begin(), length, chars);
  }

  constexpr bool append(char c) {
    if (length == Capacity) return false;
    chars[length++] = c;
    return true;
  }

  friend constexpr bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
};

}  // namespace minas
