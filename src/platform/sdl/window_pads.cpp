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
  int wait = timeoutMs;
  if (openCount_ > 0 && wait > POLL_MS) wait = POLL_MS;
  return forInput ? repeat_.waitMs(now, wait) : wait;
}

void WindowPads::update() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_GameControllerUpdate();
}

bool WindowPads::handle(const SDL_Event& event, std::int64_t now, DisplayEvents& events) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      press(padButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button)), now, events);
      return true;
    case SDL_CONTROLLERBUTTONUP:
      repeat_.release(padButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button)));
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (OpenPad* pad = find(event.caxis.which); pad != nullptr && (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                                                                     event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
        moveStick(*pad, now, events);
      }
      return true;
    default:
      return false;
  }
}

void WindowPads::postRepeat(std::int64_t now, DisplayEvents& events) {
  if (const PadButton held = repeat_.take(now); held != PadButton::NONE) events.postEvent(keyEvent(padKeyPress(held)));
}

void WindowPads::press(PadButton button, std::int64_t now, DisplayEvents& events) {
  if (button == PadButton::NONE) return;
  repeat_.press(button, now);
  events.postEvent(keyEvent(padKeyPress(button)));
}

// A stick that comes to point elsewhere is a direction let go and another
// pressed, as the D-pad's.
void WindowPads::moveStick(OpenPad& pad, std::int64_t now, DisplayEvents& events) {
  const PadButton direction = leftStickDirection(SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX),
                                                 SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY));
  if (direction == pad.stick) return;
  repeat_.release(pad.stick);
  pad.stick = direction;
  press(direction, now, events);
}

void WindowPads::open(int deviceIndex) {
  if (openCount_ == MAX_PADS) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (find(id) != nullptr) {
    SDL_GameControllerClose(controller);  // opened once already
    return;
  }
  pads_[openCount_++] = OpenPad{controller, id, PadButton::NONE};
}

void WindowPads::close(SDL_JoystickID id) {
  OpenPad* pad = find(id);
  if (pad == nullptr) return;
  SDL_GameControllerClose(pad->controller);
  *pad = pads_[--openCount_];
  pads_[openCount_] = OpenPad{};
  // Whatever it held is let go with it.
  repeat_.releaseAll();
}

WindowPads::OpenPad* WindowPads::find(SDL_JoystickID id) {
  for (int i = 0; i < openCount_; ++i) {
    if (pads_[i].id == id) return &pads_[i];
  }
  return nullptr;
}

void WindowPads::closeAll() {
  while (openCount_ > 0) close(pads_[0].id);
}

}  // namespace minas
