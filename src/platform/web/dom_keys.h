// What a key press in the page (a DOM keydown event) means as PC key codes.
// Plain C++, so that it is tested without a browser.
#pragma once

#include <string_view>

#include "platform/input/input_event.h"

namespace minas {

// The event's modifier flags, as the page passes them on.
// Presses with Ctrl or Meta (other than AltGr) stay with the browser and
// never get here.
enum DomModifier : unsigned {
  DOM_ALT = 1,
  DOM_ALT_GRAPH = 2,  // AltGr, which some systems report as Ctrl+Alt
  DOM_HELD = 256,     // not a modifier: the key is held down (a repeat)
};

// `key` is the event's key (a character in UTF-8, or a key name such as
// "ArrowUp"), `code` its physical key ("KeyA"). Characters go through the
// code page 437 table as the window's do: a letter the set lacks becomes
// the nearest one it has (Á to A), anything else it lacks gives NONE.
// Alt+Enter and F11 are a request for full screen instead.
InputEvent translateDomKey(std::string_view key, std::string_view code, unsigned modifiers, bool repeat);

}  // namespace minas
