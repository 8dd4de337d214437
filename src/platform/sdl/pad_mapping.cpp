/*
 * Translates SDL's controller buttons and left stick into the game's own pad buttons. Buttons go
 * through a fixed table; stick positions are brought into a symmetric range and handed to
 * stickDirection, so both kinds of input end as a PadButton.
 */
#include "platform/sdl/pad_mapping.h"

#include "platform/input/pad_keys.h"

namespace minas {

PadButton padButtonOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::BACK;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::START;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::RIGHT;
    case SDL_CONTROLLER_BUTTON_GUIDE:
    case SDL_CONTROLLER_BUTTON_INVALID:
    // INVALID and MAX are SDL's markers, not buttons, so they must not fall through to OTHER.
    case SDL_CONTROLLER_BUTTON_MAX:
      return PadButton::NONE;
    default:
      return PadButton::OTHER;  // shoulders, stick presses, paddles
  }
}

PadButton leftStickDirection(Sint16 x, Sint16 y) {
  // SDL's axes reach one further to the left and up than the other way.
  const auto clamped = [](Sint16 v) { return v < -STICK_RANGE ? -STICK_RANGE : static_cast<int>(v); };
  return stickDirection(clamped(x), clamped(y));
}

}  // namespace minas
