/*
 * Checks how SDL key events become the key codes the game reads. translateKey takes a keycode, a
 * modifier mask and the repeat flag, and returns an InputEvent that is either a key press or a
 * request for full screen. numberRowDigit takes a scancode instead, so it goes by the key's place
 * and not by what the layout prints on it. Both are called as plain functions, with no window
 * opened and no event queue. The two tables cover first presses, and the last test covers keys
 * that are held down.
 */
#include "platform/sdl/key_mapping.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

// What a case gives: a key's KeyPress::Action, or a request for full screen.
constexpr int FULL_SCREEN = -1;

// A key with a character code gives CODE, one known by its place gives EXTENDED with a scan code,
// and one whose character is to come as text gives NONE. Scan codes follow the keyboard's rows,
// not the alphabet: Alt+Q is 16, Alt+A 30 and Alt+Z 44.
TEST(SdlKeysTest, KeysBecomeTheirPcCodes) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
    int action;
    // Compared for CODE and EXTENDED alone; the 0 in the other rows is a filler.
    int code;
    // True in the rows where left Alt or Ctrl is held without AltGr, such as Alt+A or Ctrl+C.
    // AltGr+Q expects false, since its character has still to arrive as text.
    bool dropText;
  } cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, KeyPress::CODE, 13, false},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, KeyPress::CODE, 13, false},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, KeyPress::CODE, 27, false},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, KeyPress::CODE, 8, false},
      {"Tab", SDLK_TAB, KMOD_NONE, KeyPress::CODE, 9, false},
      {"up", SDLK_UP, KMOD_NONE, KeyPress::EXTENDED, 72, false},
      {"down", SDLK_DOWN, KMOD_NONE, KeyPress::EXTENDED, 80, false},
      {"left", SDLK_LEFT, KMOD_NONE, KeyPress::EXTENDED, 75, false},
      {"right with Shift", SDLK_RIGHT, KMOD_LSHIFT, KeyPress::EXTENDED, 77, false},
      {"Home", SDLK_HOME, KMOD_NONE, KeyPress::EXTENDED, SCAN_HOME, false},
      {"End", SDLK_END, KMOD_NONE, KeyPress::EXTENDED, SCAN_END, false},
      {"Page Up", SDLK_PAGEUP, KMOD_NONE, KeyPress::EXTENDED, SCAN_PAGE_UP, false},
      {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, KeyPress::EXTENDED, SCAN_PAGE_DOWN, false},
      {"Insert", SDLK_INSERT, KMOD_NONE, KeyPress::EXTENDED, SCAN_INSERT, false},
      {"Delete", SDLK_DELETE, KMOD_NONE, KeyPress::EXTENDED, SCAN_DELETE, false},
      {"F1", SDLK_F1, KMOD_NONE, KeyPress::EXTENDED, SCAN_F1, false},
      {"F10", SDLK_F10, KMOD_NONE, KeyPress::EXTENDED, SCAN_F10, false},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, KeyPress::EXTENDED, 72, false},
      {"keypad 8 with Num Lock types text", SDLK_KP_8, KMOD_NUM, KeyPress::NONE, 0, false},
      {"Alt+A", SDLK_a, KMOD_LALT, KeyPress::EXTENDED, 30, true},
      {"Alt+Z", SDLK_z, KMOD_LALT, KeyPress::EXTENDED, 44, true},
      {"Alt+Q", SDLK_q, KMOD_LALT, KeyPress::EXTENDED, 16, true},
      {"Alt+M", SDLK_m, KMOD_LALT, KeyPress::EXTENDED, 50, true},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, KeyPress::CODE, 3, true},
      {"AltGr+Q types a character", SDLK_q, KMOD_RALT, KeyPress::NONE, 0, false},
      {"a plain letter comes as text", SDLK_a, KMOD_NONE, KeyPress::NONE, 0, false},
      {"Space comes as text", SDLK_SPACE, KMOD_NONE, KeyPress::NONE, 0, false},
      {"Alt+Enter toggles full screen", SDLK_RETURN, KMOD_LALT, FULL_SCREEN, 0, true},
      {"Alt+keypad Enter toggles full screen", SDLK_KP_ENTER, KMOD_LALT, FULL_SCREEN, 0, true},
      {"AltGr+Enter is Enter", SDLK_RETURN, KMOD_RALT, KeyPress::CODE, 13, false},
      {"AltGr as Mode+Enter is Enter", SDLK_RETURN, KMOD_MODE, KeyPress::CODE, 13, false},
      {"left Alt with AltGr+Enter is Enter", SDLK_RETURN, KMOD_LALT | KMOD_RALT, KeyPress::CODE, 13, false},
      {"F11 toggles full screen", SDLK_F11, KMOD_NONE, FULL_SCREEN, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InputEvent event = translateKey(c.sym, c.mod, false);
    // A key that gives nothing is still a KEY_DOWN event: a plain A has this kind with the action
    // NONE.
    EXPECT_EQ(event.kind, c.action == FULL_SCREEN ? InputEvent::FULL_SCREEN : InputEvent::KEY_DOWN);
    const KeyPress& press = event.key;
    if (c.action != FULL_SCREEN) {
      EXPECT_EQ(press.action, c.action);
    }
    if (c.action == KeyPress::CODE || c.action == KeyPress::EXTENDED) {
      EXPECT_EQ(press.code, c.code);
    }
    // Checked for full screen too: Alt+Enter expects the flag set on an event that is no key
    // press.
    EXPECT_EQ(press.dropText, c.dropText);
  }
}

TEST(SdlKeysTest, TheNumberRowGivesItsDigitsByPlace) {
  struct Case {
    const char* name;
    SDL_Scancode scancode;
    Uint16 mod;
    // The digit as a character, so the 0 key gives 48 and cannot be confused with 0, which means
    // no digit. SDL numbers the 0 key after 9, so counting on from '1' would give ':' for it.
    int digit;
  } cases[] = {
      {"1", SDL_SCANCODE_1, KMOD_NONE, '1'},
      {"5", SDL_SCANCODE_5, KMOD_NONE, '5'},
      {"9", SDL_SCANCODE_9, KMOD_NONE, '9'},
      {"0, after 9 in the row", SDL_SCANCODE_0, KMOD_NONE, '0'},
      {"with Shift, which types the digit on a French keyboard", SDL_SCANCODE_2, KMOD_LSHIFT, '2'},
      {"with Caps Lock and Num Lock", SDL_SCANCODE_3, KMOD_CAPS | KMOD_NUM, '3'},
      {"AltGr types a symbol", SDL_SCANCODE_2, KMOD_RALT, 0},
      {"AltGr as Mode", SDL_SCANCODE_2, KMOD_MODE, 0},
      {"Alt", SDL_SCANCODE_1, KMOD_LALT, 0},
      {"Ctrl", SDL_SCANCODE_1, KMOD_LCTRL, 0},
      {"the keypad's 1", SDL_SCANCODE_KP_1, KMOD_NUM, 0},
      {"the key after 0", SDL_SCANCODE_MINUS, KMOD_NONE, 0},
      {"a letter", SDL_SCANCODE_Q, KMOD_NONE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(numberRowDigit(c.scancode, c.mod), c.digit);
  }
}

// A held arrow or Enter goes on acting, while a held F11 would flip the screen back and forth if
// its repeats counted.
TEST(SdlKeysTest, HeldKeysRepeatButAHeldToggleDoesNot) {
  EXPECT_EQ(translateKey(SDLK_RIGHT, KMOD_NONE, true).key.action, KeyPress::EXTENDED);
  EXPECT_EQ(translateKey(SDLK_RETURN, KMOD_NONE, true).key.action, KeyPress::CODE);
  EXPECT_EQ(translateKey(SDLK_F11, KMOD_NONE, true).key.action, KeyPress::NONE);
  EXPECT_EQ(translateKey(SDLK_F11, KMOD_NONE, true).kind, InputEvent::KEY_DOWN) << "no toggle";
  // The repeat must not fall back to plain Enter either, whose own repeats do give a code.
  EXPECT_EQ(translateKey(SDLK_RETURN, KMOD_LALT, true).key.action, KeyPress::NONE);
}

}  // namespace
}  // namespace minas
