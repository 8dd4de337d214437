// PC scan codes of the keys the terminal knows beyond the cursor keys
// (platform/keyboard.h names those).
#pragma once

#include <cstdint>

namespace minas {

inline constexpr std::uint8_t SCAN_HOME = 71;
inline constexpr std::uint8_t SCAN_PAGE_UP = 73;
inline constexpr std::uint8_t SCAN_END = 79;
inline constexpr std::uint8_t SCAN_PAGE_DOWN = 81;
inline constexpr std::uint8_t SCAN_INSERT = 82;
inline constexpr std::uint8_t SCAN_DELETE = 83;
inline constexpr std::uint8_t SCAN_F1 = 59;  // F2 to F10 follow it
inline constexpr std::uint8_t SCAN_F11 = 133;
inline constexpr std::uint8_t SCAN_F12 = 134;

}  // namespace minas
