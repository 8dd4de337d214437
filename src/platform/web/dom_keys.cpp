#include "platform/web/dom_keys.h"

#include "platform/cp437.h"
#include "platform/cp437_fold.h"
#include "platform/keyboard.h"

namespace minas {

namespace {

struct NamedKey {
  std::string_view name;
  KeyPress press;
};

constexpr KeyPress code(std::uint8_t c) { return KeyPress{KeyPress::CODE, c, false}; }
constexpr KeyPress extended(std::uint8_t scan) { return KeyPress{KeyPress::EXTENDED, scan, false}; }

// The browser has already applied Num Lock: the keypad's cursor keys come
// with these names, its digits as characters.
constexpr NamedKey NAMED_KEYS[] = {
    {"Enter", code(KEY_ENTER)},         {"Escape", code(KEY_ESCAPE)},     {"Backspace", code(KEY_BACKSPACE)},
    {"Tab", code(KEY_TAB)},             {"ArrowUp", extended(SCAN_UP)},   {"ArrowDown", extended(SCAN_DOWN)},
    {"ArrowLeft", extended(SCAN_LEFT)}, {"ArrowRight", extended(SCAN_RIGHT)}, {"Home", extended(71)},
    {"End", extended(79)},              {"PageUp", extended(73)},         {"PageDown", extended(81)},
    {"Insert", extended(82)},           {"Delete", extended(83)},         {"F1", extended(59)},
    {"F2", extended(60)},               {"F3", extended(61)},             {"F4", extended(62)},
    {"F5", extended(63)},               {"F6", extended(64)},             {"F7", extended(65)},
    {"F8", extended(66)},               {"F9", extended(67)},             {"F10", extended(68)},
    {"F12", extended(134)},
};

}  // namespace

KeyPress translateDomKey(std::string_view key, std::string_view physical, unsigned modifiers, bool repeat) {
  const bool altGr = (modifiers & DOM_ALT_GRAPH) != 0;
  const bool alt = (modifiers & DOM_ALT) != 0 && !altGr;
  if ((key == "Enter" && alt) || key == "F11") {
    // Held down, the toggle would flicker between the two.
    return KeyPress{repeat ? KeyPress::NONE : KeyPress::TOGGLE_FULL_SCREEN, 0, false};
  }
  // Alt+letter by the physical key: on some systems Alt changes the
  // character the key types.
  if (alt && physical.size() == 4 && physical.substr(0, 3) == "Key" && physical[3] >= 'A' && physical[3] <= 'Z') {
    return extended(letterScan(physical[3] - 'A'));
  }
  for (const NamedKey& named : NAMED_KEYS) {
    if (key == named.name) return named.press;
  }
  if (alt || key.empty()) return KeyPress{};
  // A character is one UTF-8 sequence; any longer name ("Shift", "Dead")
  // types nothing.
  std::size_t length = 0;
  const char32_t c = decodeUtf8(key, 0, length);
  if (length != key.size()) return KeyPress{};
  const int cp437 = typedCharacterToCp437(c);
  if (cp437 < 32) return KeyPress{};
  KeyPress typed = code(static_cast<std::uint8_t>(cp437));
  // The number row by its place, whatever the layout types there.
  if (!altGr && physical.size() == 6 && physical.substr(0, 5) == "Digit" && physical[5] >= '0' && physical[5] <= '9') {
    typed.rowDigit = static_cast<std::uint8_t>(physical[5]);
  }
  return typed;
}

}  // namespace minas
