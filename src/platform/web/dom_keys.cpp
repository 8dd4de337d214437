#include "platform/web/dom_keys.h"

#include "platform/input/keyboard.h"
#include "platform/text/cp437.h"
#include "platform/text/cp437_fold.h"

namespace minas {

namespace {

struct NamedKey {
  std::string_view name;
  KeyPress press;
};

// The browser has already applied Num Lock: the keypad's cursor keys come
// with these names, its digits as characters.
constexpr NamedKey NAMED_KEYS[] = {
    {"Enter", keyCode(KEY_ENTER)},         {"Escape", keyCode(KEY_ESCAPE)},
    {"Backspace", keyCode(KEY_BACKSPACE)}, {"Tab", keyCode(KEY_TAB)},
    {"ArrowUp", extendedKey(SCAN_UP)},     {"ArrowDown", extendedKey(SCAN_DOWN)},
    {"ArrowLeft", extendedKey(SCAN_LEFT)}, {"ArrowRight", extendedKey(SCAN_RIGHT)},
    {"Home", extendedKey(SCAN_HOME)},      {"End", extendedKey(SCAN_END)},
    {"PageUp", extendedKey(SCAN_PAGE_UP)}, {"PageDown", extendedKey(SCAN_PAGE_DOWN)},
    {"Insert", extendedKey(SCAN_INSERT)},  {"Delete", extendedKey(SCAN_DELETE)},
    {"F1", extendedKey(SCAN_F1)},          {"F2", extendedKey(SCAN_F1 + 1)},
    {"F3", extendedKey(SCAN_F1 + 2)},      {"F4", extendedKey(SCAN_F1 + 3)},
    {"F5", extendedKey(SCAN_F1 + 4)},      {"F6", extendedKey(SCAN_F1 + 5)},
    {"F7", extendedKey(SCAN_F1 + 6)},      {"F8", extendedKey(SCAN_F1 + 7)},
    {"F9", extendedKey(SCAN_F1 + 8)},      {"F10", extendedKey(SCAN_F10)},
    {"F12", extendedKey(SCAN_F12)},
};

}  // namespace

namespace {

KeyPress domKeyPress(std::string_view key, std::string_view physical, bool alt, bool altGr) {
  // Alt+letter by the physical key: on some systems Alt changes the
  // character the key types.
  if (alt && physical.size() == 4 && physical.substr(0, 3) == "Key" && physical[3] >= 'A' && physical[3] <= 'Z') {
    return extendedKey(letterScan(physical[3] - 'A'));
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
  KeyPress typed = keyCode(static_cast<std::uint8_t>(cp437));
  // The number row by its place, whatever the layout types there.
  if (!altGr && physical.size() == 6 && physical.substr(0, 5) == "Digit" && physical[5] >= '0' && physical[5] <= '9') {
    typed.rowDigit = static_cast<std::uint8_t>(physical[5]);
  }
  return typed;
}

}  // namespace

InputEvent translateDomKey(std::string_view key, std::string_view physical, unsigned modifiers, bool repeat) {
  const bool altGr = (modifiers & DOM_ALT_GRAPH) != 0;
  const bool alt = (modifiers & DOM_ALT) != 0 && !altGr;
  if ((key == "Enter" && alt) || key == "F11") {
    // Held down, the toggle would flicker between the two.
    return repeat ? keyEvent(KeyPress{}) : inputEvent(InputEvent::FULL_SCREEN);
  }
  return keyEvent(domKeyPress(key, physical, alt, altGr));
}

}  // namespace minas
