/*
 * Turns a key press into one input event by tests in a fixed order: full-screen keys, Enter and
 * the other control keys, cursor, function and keypad keys, then letters with Alt or Ctrl. A press
 * that matches none gives an empty KeyPress, as its character comes separately as text.
 * numberRowDigit stands apart and goes by the key's place, not its symbol.
 */
#include "platform/sdl/key_mapping.h"

#include "platform/input/keyboard.h"

namespace minas {

namespace {

// Gives 0 for a key without a scan code here, which translateKey takes as no match and goes on.
int extendedScan(SDL_Keycode sym, bool numLock) {
  switch (sym) {
    case SDLK_UP:
      return SCAN_UP;
    case SDLK_DOWN:
      return SCAN_DOWN;
    case SDLK_LEFT:
      return SCAN_LEFT;
    case SDLK_RIGHT:
      return SCAN_RIGHT;
    case SDLK_HOME:
      return SCAN_HOME;
    case SDLK_END:
      return SCAN_END;
    case SDLK_PAGEUP:
      return SCAN_PAGE_UP;
    case SDLK_PAGEDOWN:
      return SCAN_PAGE_DOWN;
    case SDLK_INSERT:
      return SCAN_INSERT;
    case SDLK_DELETE:
      return SCAN_DELETE;
    case SDLK_F12:
      return SCAN_F12;
    default:
      break;
  }
  // F3 gives SCAN_F1 + 2. F12 has its own case above, and F11 does not get this far, since
  // translateKey takes it for full screen.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return SCAN_F1 + static_cast<int>(sym - SDLK_F1);
  if (numLock) return 0;  // the keypad types digits, which come as text
  // Without Num Lock the keypad is the PC's second set of cursor keys.
  switch (sym) {
    case SDLK_KP_8:
      return SCAN_UP;
    case SDLK_KP_2:
      return SCAN_DOWN;
    case SDLK_KP_4:
      return SCAN_LEFT;
    case SDLK_KP_6:
      return SCAN_RIGHT;
    case SDLK_KP_7:
      return SCAN_HOME;
    case SDLK_KP_1:
      return SCAN_END;
    case SDLK_KP_9:
      return SCAN_PAGE_UP;
    case SDLK_KP_3:
      return SCAN_PAGE_DOWN;
    case SDLK_KP_0:
      return SCAN_INSERT;
    case SDLK_KP_PERIOD:
      return SCAN_DELETE;
    default:
      return 0;
  }
}

}  // namespace

InputEvent translateKey(SDL_Keycode sym, Uint16 mod, bool repeat) {
  // AltGr types characters on many layouts: only the left Alt is Alt.
  const bool altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
  const bool alt = (mod & KMOD_LALT) != 0 && !altGr;
  // AltGr can be reported as Ctrl with the right Alt, so Ctrl does not count beside it. With Ctrl
  // and the left Alt together, Alt wins.
  const bool ctrl = (mod & KMOD_CTRL) != 0 && !alt && !altGr;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if ((enter && alt) || sym == SDLK_F11) {
    // Held down, the toggle would flicker between the two.
    InputEvent toggle = inputEvent(repeat ? InputEvent::KEY_DOWN : InputEvent::FULL_SCREEN);
    toggle.key.dropText = enter;
    return toggle;
  }
  if (enter) return keyEvent(keyCode(KEY_ENTER));
  if (sym == SDLK_ESCAPE) return keyEvent(keyCode(KEY_ESCAPE));
  if (sym == SDLK_BACKSPACE) return keyEvent(keyCode(KEY_BACKSPACE));
  if (sym == SDLK_TAB) return keyEvent(keyCode(KEY_TAB));
  if (const int scan = extendedScan(sym, (mod & KMOD_NUM) != 0); scan != 0) {
    return keyEvent(extendedKey(static_cast<std::uint8_t>(scan)));
  }
  if (sym >= SDLK_a && sym <= SDLK_z && (alt || ctrl)) {
    // Ctrl+A gives code 1 and Ctrl+Z 26; Alt gives the extended key of the letter's scan code.
    // dropText keeps text from the same press from arriving as a second key.
    KeyPress press = alt ? extendedKey(letterScan(sym - SDLK_a)) : keyCode(static_cast<std::uint8_t>(sym - SDLK_a + 1));
    press.dropText = true;
    return keyEvent(press);
  }
  return keyEvent(KeyPress{});
}

std::uint8_t numberRowDigit(SDL_Scancode scancode, Uint16 mod) {
  if ((mod & (KMOD_CTRL | KMOD_ALT | KMOD_MODE)) != 0) return 0;
  // SDL numbers the row 1 to 9, then 0, as the keys stand.
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode < SDL_SCANCODE_1 || scancode > SDL_SCANCODE_9) return 0;
  // The key two places after 1 gives '1' + 2, which is '3'.
  return static_cast<std::uint8_t>('1' + (scancode - SDL_SCANCODE_1));
}

}  // namespace minas
