// Base64 as kitty's graphics commands carry their pixels, read back for the
// tests that look at what the terminal was sent.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace minas {

// The bytes of `text`, up to its first '='.
std::vector<std::uint8_t> base64Decode(std::string_view text);

}  // namespace minas
