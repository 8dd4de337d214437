// Reading the keyboard: the waits for a key, taking the queued codes one by
// one (platform/input/keyboard.h), and a delay. None of them spins: they
// let the display wait for events.
#pragma once

#include <cstdint>

namespace minas {

// Every wait below ends the program when a close is requested
// (platform/present/close_request.h), with the request's exit code, except
// waitForKeyOrClose().

// Waits for a key and returns its next code; nothing is echoed. Mouse
// events that wait or come meanwhile are dropped.
std::uint8_t readKey();
// When the code readKey() returned last arrived, on the steady clock: a key
// is timed at its arrival, not at the moment it was read.
std::int64_t lastKeyArrival();
// Waits for a key or a close request: true when a key is waiting, false
// when a close was requested, which stays for the caller to act on.
bool waitForKeyOrClose();
// Waits until a code is waiting, the next event or the next whole second
// of the steady clock, whichever comes first (not at all when a code is
// already waiting), so a polling loop costs no CPU; true when a code is
// waiting.
bool waitBrieflyForKey();

// Waits, with the window live; keys typed meanwhile stay queued.
void delay(int milliseconds);

}  // namespace minas
