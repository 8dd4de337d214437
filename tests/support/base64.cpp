/*
 * Turns base64 text into bytes, six bits a character, stopping at the first '='.
 */
#include "support/base64.h"

#include <string>

namespace minas {

std::vector<std::uint8_t> base64Decode(std::string_view text) {
  static const std::string DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> bytes;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    value = value << 6 | static_cast<unsigned>(DIGITS.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // Two characters give 12 bits: the upper 8 go out, 4 wait. The cast drops bits already sent.
      bytes.push_back(static_cast<std::uint8_t>(value >> bits));
    }
  }
  return bytes;
}

}  // namespace minas
