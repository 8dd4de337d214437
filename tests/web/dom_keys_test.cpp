/*
 * Checks how a browser's key event becomes an input event. translateDomKey() gets the text of the
 * key, its place on the keyboard, the modifiers and whether it is a repeat. The first test runs a
 * table of first presses through it, and the second sends keys as held down. Both look at the kind
 * of the event and at the key press within it, since a key that types nothing is still reported as
 * a key press.
 */
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

// What a case gives: a key's KeyPress::Action, or a request for full screen.
constexpr int FULL_SCREEN = -1;

// Characters are expected as CODE with their code page 437 byte: é comes in as the UTF-8 bytes C3
// A9 and gives 130. Cursor and function keys are EXTENDED with a scan code, and so are letters
// with Alt. Those go by the key's place, so Alt+Q gives 16 even where the layout types œ. AltGr
// means typing, even when Alt is reported along with it: both flags with Q give '@'.
TEST(DomKeysTest, KeysBecomeTheirPcCodes) {
  struct Case {
    const char* name;
    const char* key;
    const char* code;
    unsigned modifiers;
    int action;
    int pcCode;
    // The number row by its place: the typed character stays what the
    // layout types (a name takes it), the digit goes with it for the menu.
    int rowDigit = 0;
  } cases[] = {
      {"Enter", "Enter", "Enter", 0, KeyPress::CODE, 13},
      {"keypad Enter", "Enter", "NumpadEnter", 0, KeyPress::CODE, 13},
      {"Escape", "Escape", "Escape", 0, KeyPress::CODE, 27},
      {"Backspace", "Backspace", "Backspace", 0, KeyPress::CODE, 8},
      {"Tab", "Tab", "Tab", 0, KeyPress::CODE, 9},
      {"Space", " ", "Space", 0, KeyPress::CODE, 32},
      {"up", "ArrowUp", "ArrowUp", 0, KeyPress::EXTENDED, 72},
      {"down", "ArrowDown", "ArrowDown", 0, KeyPress::EXTENDED, 80},
      {"left", "ArrowLeft", "ArrowLeft", 0, KeyPress::EXTENDED, 75},
      {"right", "ArrowRight", "ArrowRight", 0, KeyPress::EXTENDED, 77},
      {"keypad 8 without Num Lock", "ArrowUp", "Numpad8", 0, KeyPress::EXTENDED, 72},
      {"keypad 8 with Num Lock", "8", "Numpad8", 0, KeyPress::CODE, '8'},
      {"Home", "Home", "Home", 0, KeyPress::EXTENDED, SCAN_HOME},
      {"End", "End", "End", 0, KeyPress::EXTENDED, SCAN_END},
      {"Page Up", "PageUp", "PageUp", 0, KeyPress::EXTENDED, SCAN_PAGE_UP},
      {"Page Down", "PageDown", "PageDown", 0, KeyPress::EXTENDED, SCAN_PAGE_DOWN},
      {"Insert", "Insert", "Insert", 0, KeyPress::EXTENDED, SCAN_INSERT},
      {"Delete", "Delete", "Delete", 0, KeyPress::EXTENDED, SCAN_DELETE},
      {"F1", "F1", "F1", 0, KeyPress::EXTENDED, SCAN_F1},
      {"F10", "F10", "F10", 0, KeyPress::EXTENDED, SCAN_F10},
      {"F12", "F12", "F12", 0, KeyPress::EXTENDED, SCAN_F12},
      {"a digit", "1", "Digit1", 0, KeyPress::CODE, '1', '1'},
      {"French 1 types &", "&", "Digit1", 0, KeyPress::CODE, '&', '1'},
      {"French 2 types é", "\xC3\xA9", "Digit2", 0, KeyPress::CODE, 130, '2'},
      {"French 0 types à", "\xC3\xA0", "Digit0", 0, KeyPress::CODE, 133, '0'},
      {"French Shift+3 types 3", "3", "Digit3", 0, KeyPress::CODE, '3', '3'},
      {"AltGr on the number row types a symbol only", "~", "Digit2", DOM_ALT_GRAPH, KeyPress::CODE, '~', 0},
      {"a capital", "J", "KeyJ", 0, KeyPress::CODE, 'J'},
      {"ñ", "\xC3\xB1", "Semicolon", 0, KeyPress::CODE, 164},
      {"á", "\xC3\xA1", "KeyA", 0, KeyPress::CODE, 160},
      {"é", "\xC3\xA9", "KeyE", 0, KeyPress::CODE, 130},
      {"¡", "\xC2\xA1", "Equal", 0, KeyPress::CODE, 173},
      {"AltGr+Q types @", "@", "KeyQ", DOM_ALT_GRAPH, KeyPress::CODE, '@'},
      {"AltGr reported with Alt", "@", "KeyQ", DOM_ALT | DOM_ALT_GRAPH, KeyPress::CODE, '@'},
      {"Alt+A", "a", "KeyA", DOM_ALT, KeyPress::EXTENDED, 30},
      {"Alt+Z", "z", "KeyZ", DOM_ALT, KeyPress::EXTENDED, 44},
      {"Alt+Q on a layout where Alt types a symbol", "\xC5\x93", "KeyQ", DOM_ALT, KeyPress::EXTENDED, 16},
      {"Alt+M", "m", "KeyM", DOM_ALT, KeyPress::EXTENDED, 50},
      {"Alt with a digit types nothing", "1", "Digit1", DOM_ALT, KeyPress::NONE, 0},
      {"Alt+Enter toggles full screen", "Enter", "Enter", DOM_ALT, FULL_SCREEN, 0},
      {"F11 toggles full screen", "F11", "F11", 0, FULL_SCREEN, 0},
      {"a dead key types nothing yet", "Dead", "BracketLeft", 0, KeyPress::NONE, 0},
      {"Shift alone", "Shift", "ShiftLeft", 0, KeyPress::NONE, 0},
      {"Á folds to A", "\xC3\x81", "KeyA", 0, KeyPress::CODE, 'A'},
      {"ł folds to l", "\xC5\x82", "KeyL", DOM_ALT_GRAPH, KeyPress::CODE, 'l'},
      {"AltGr+Enter is Enter", "Enter", "Enter", DOM_ALT | DOM_ALT_GRAPH, KeyPress::CODE, 13},
      {"a character code page 437 lacks", "\xE2\x82\xAC", "KeyE", DOM_ALT_GRAPH, KeyPress::NONE, 0},
      {"a control character", "\x7F", "Delete", 0, KeyPress::NONE, 0},
      {"an empty key", "", "", 0, KeyPress::NONE, 0},
  };
  for (const Case& c : cases) {
    // Puts the case's name into a failure message, as the cases share the same expectations.
    SCOPED_TRACE(c.name);
    const InputEvent event = translateDomKey(c.key, c.code, c.modifiers, false);
    // A key that types nothing is still KEY_DOWN, with the action NONE; the full-screen keys alone
    // change the kind.
    EXPECT_EQ(event.kind, c.action == FULL_SCREEN ? InputEvent::FULL_SCREEN : InputEvent::KEY_DOWN);
    const KeyPress& press = event.key;
    // FULL_SCREEN is a mark of this table and not an action, so there is nothing to compare it
    // with.
    if (c.action != FULL_SCREEN) {
      EXPECT_EQ(press.action, c.action);
    }
    // For the other actions the code is left open, and the 0 in their rows is only a filler.
    if (c.action == KeyPress::CODE || c.action == KeyPress::EXTENDED) {
      EXPECT_EQ(press.code, c.pcCode);
    }
    // Compared in every case, so keys off the number row must leave it 0: the keypad's 8 gives 0,
    // while '&' typed on Digit1 gives '1'.
    EXPECT_EQ(press.rowDigit, c.rowDigit);
  }
}

// Passes true for the repeat. Moving and typing should go on while a key is held, but a repeated
// toggle would switch full screen back and forth.
TEST(DomKeysTest, HeldKeysRepeatButAHeldToggleDoesNot) {
  EXPECT_EQ(translateDomKey("ArrowRight", "ArrowRight", 0, true).key.action, KeyPress::EXTENDED);
  EXPECT_EQ(translateDomKey("x", "KeyX", 0, true).key.action, KeyPress::CODE);
  // A first F11 gives FULL_SCREEN; its repeat is swallowed as a key press without an action.
  EXPECT_EQ(translateDomKey("F11", "F11", 0, true).key.action, KeyPress::NONE);
  EXPECT_EQ(translateDomKey("F11", "F11", 0, true).kind, InputEvent::KEY_DOWN) << "no toggle";
  // Held Alt+Enter is swallowed too, and does not turn into a plain Enter with code 13.
  EXPECT_EQ(translateDomKey("Enter", "Enter", DOM_ALT, true).key.action, KeyPress::NONE);
}

}  // namespace
}  // namespace minas
