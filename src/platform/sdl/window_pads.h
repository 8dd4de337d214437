// The game controllers the window reads (SDL's GameController API, with
// its own mapping database and SDL_GAMECONTROLLERCONFIG): opened when
// plugged in, closed when pulled out, each press posted as the key it means
// (platform/input/pad_keys.h), a held direction repeated.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/input/pad_presses.h"
#include "platform/present/display.h"

namespace minas {

class WindowPads {
 public:
  // Before SDL starts: the pads by their buttons' places, and read only
  // when the window asks (update), so that SDL's own wait does not wake
  // every millisecond while a pad is plugged in.
  static void prepare();
  // Starts SDL's controller support; without it the window has no pads.
  static void start();

  WindowPads() = default;
  ~WindowPads() { closeAll(); }
  WindowPads(const WindowPads&) = delete;
  WindowPads& operator=(const WindowPads&) = delete;

  // The wait of the window, `timeoutMs` at most: short while a pad is
  // open, whose buttons SDL reads only in update(), and no longer than
  // the held direction's next repeat in a wait for input.
  int waitMs(std::int64_t now, int timeoutMs, bool forInput) const;
  // Reads the pads (and finds those plugged in): their events follow.
  static void update();
  // True when `event` was a pad's; what it means is posted.
  bool handle(const SDL_Event& event, std::int64_t now, DisplayEvents& events);
  // The held direction once more, when its time has come.
  void postRepeat(std::int64_t now, DisplayEvents& events);
  void closeAll();

 private:
  static constexpr int MAX_PADS = 8;
  // While a pad is open, its buttons are read this often.
  static constexpr int POLL_MS = 10;

  static_assert(MAX_PADS <= PadPresses::MAX_STICKS);

  // The pads open, by their slots (their sticks' numbers in presses_).
  struct OpenPad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
  };

  void open(int deviceIndex);
  void close(SDL_JoystickID id);
  int slotOf(SDL_JoystickID id) const;
  bool anyOpen() const;

  OpenPad pads_[MAX_PADS];
  PadPresses presses_;
};

}  // namespace minas
