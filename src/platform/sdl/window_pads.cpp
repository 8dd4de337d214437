/*
 * Turns SDL's controller events into the game's key events. update() makes SDL read the pads,
 * handle() takes the events that follow, and postRepeat() adds the presses of a held direction. A
 * pad's index in pads_ is also its stick number in presses_, so opening and closing pads must keep
 * the two in step.
 */
#include "platform/sdl/window_pads.h"

#include "platform/input/pad_keys.h"
#include "platform/sdl/pad_mapping.h"

namespace minas {

void WindowPads::prepare() {
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
}

void WindowPads::start() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

int WindowPads::waitMs(std::int64_t now, int timeoutMs, bool forInput) const {
  // With a pad open, a timeout of 500 becomes 10 and one of 4 stays 4.
  int wait = timeoutMs;
  if (anyOpen() && wait > POLL_MS) wait = POLL_MS;
  return forInput ? presses_.waitMs(now, wait) : wait;
}

void WindowPads::update() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_GameControllerUpdate();
}

bool WindowPads::handle(const SDL_Event& event, std::int64_t now, DisplayEvents& events) {
  const auto post = [&events](const KeyPress& press) {
    if (press.action != KeyPress::NONE) events.postEvent(keyEvent(press));
  };
  // A lambda, so that event.cbutton is read only in the two button cases, where that member of the
  // union is the valid one.
  const auto button = [&event] { return padButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button)); };
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the other pad events it is the instance id that
      // slotOf() looks up.
      open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      post(presses_.down(button(), now));
      return true;
    case SDL_CONTROLLERBUTTONUP:
      presses_.up(button());
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // A pad that was not opened has slot -1, which must not index pads_. Other axes are taken as
      // handled but post nothing.
      if (const int slot = slotOf(event.caxis.which); slot >= 0 && (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                                                                    event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
        // The event tells of one axis only, and a direction needs both, so both are read from the
        // controller.
        SDL_GameController* pad = pads_[slot].controller;
        post(presses_.stick(slot,
                            leftStickDirection(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                                               SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)),
                            now));
      }
      return true;
    default:
      return false;
  }
}

void WindowPads::postRepeat(std::int64_t now, DisplayEvents& events) {
  if (const KeyPress press = presses_.repeat(now); press.action != KeyPress::NONE) events.postEvent(keyEvent(press));
}

void WindowPads::open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  const int free = slotOf(-1);
  // Opened once already, or no room for it.
  if (slotOf(id) >= 0 || free < 0) {
    // SDL counts the opens of a controller, so for a duplicate this undoes only the open above and
    // the slot's own stays valid.
    SDL_GameControllerClose(controller);
    return;
  }
  pads_[free] = OpenPad{controller, id};
}

void WindowPads::close(SDL_JoystickID id) {
  const int slot = slotOf(id);
  // Without the test of `id`, -1 would find a free slot and close a null controller.
  if (id < 0 || slot < 0) return;
  SDL_GameControllerClose(pads_[slot].controller);
  pads_[slot] = OpenPad{};
  presses_.gone(slot);
}

// The slot of the pad `id`, or -1; a free slot for -1.
int WindowPads::slotOf(SDL_JoystickID id) const {
  for (int i = 0; i < MAX_PADS; ++i) {
    if (pads_[i].id == id) return i;
  }
  return -1;
}

bool WindowPads::anyOpen() const {
  for (const OpenPad& pad : pads_) {
    if (pad.controller != nullptr) return true;
  }
  return false;
}

void WindowPads::closeAll() {
  // close() empties the slot and ignores free ones, so a second call does nothing.
  for (const OpenPad& pad : pads_) close(pad.id);
}

}  // namespace minas
