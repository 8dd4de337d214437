// Text of a fixed capacity that grows by appending, for words built as the
// game goes (a row of the board read aloud): no heap, cut where it is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/cp437.h"
#include "platform/text/number_to_text.h"
#include "platform/text/utf8.h"

namespace minas {

template <std::size_t Capacity>
struct FixedText {
  std::size_t length = 0;
  char chars[Capacity] = {};

  constexpr std::string_view view() const { return std::string_view(chars, length); }
  constexpr bool empty() const { return length == 0; }
  constexpr void clear() { length = 0; }

  // Keeps as much of `text` as fits; false when some was left out.
  constexpr bool append(std::string_view text) {
    for (char c : text) {
      if (length == Capacity) return false;
      chars[length++] = c;
    }
    return true;
  }
  bool appendNumber(std::int32_t n) { return append(numberToText(n).view()); }
  // Code page 437 text, as UTF-8.
  bool appendCp437(std::string_view cp437) {
    for (char c : cp437) {
      char bytes[3] = {};
      const int n = encodeUtf8(CP437_TO_UNICODE[static_cast<unsigned char>(c)], bytes);
      if (!append(std::string_view(bytes, static_cast<std::size_t>(n)))) return false;
    }
    return true;
  }
  // Drops what follows the first `kept` characters.
  constexpr void cut(std::size_t kept) {
    if (kept < length) length = kept;
  }
};

}  // namespace minas
