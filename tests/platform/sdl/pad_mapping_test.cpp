/*
 * Feeds fixed SDL button codes and stick positions to the two translation functions and checks
 * which pad button each one becomes, with no controller involved.
 */
#include "platform/sdl/pad_mapping.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

// OTHER and NONE are different answers: a shoulder, stick or paddle button still counts as a
// press, while the guide button and SDL's invalid code give nothing.
TEST(SdlPadTest, ControllerButtonsBecomeThePadsButtons) {
  struct Case {
    SDL_GameControllerButton sdl;
    PadButton button;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_X, PadButton::X},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::BACK},
      {SDL_CONTROLLER_BUTTON_START, PadButton::START},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::RIGHT},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::OTHER},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::OTHER},
      {SDL_CONTROLLER_BUTTON_PADDLE1, PadButton::OTHER},
      {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::NONE},  // the system's
      {SDL_CONTROLLER_BUTTON_INVALID, PadButton::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sdl));
    EXPECT_EQ(padButtonOf(c.sdl), c.button);
  }
}

// SDL's axes are signed 16-bit values with up and left negative. The negative end, -32768, has no
// positive counterpart in 16 bits, so code that negated it in that type would go wrong at full
// tilt.
TEST(SdlPadTest, TheLeftStickIsADirectionEitherWayToItsEnds) {
  EXPECT_EQ(leftStickDirection(0, 0), PadButton::NONE);
  EXPECT_EQ(leftStickDirection(-32768, 0), PadButton::LEFT) << "SDL's far end";
  EXPECT_EQ(leftStickDirection(0, -32768), PadButton::UP);
  EXPECT_EQ(leftStickDirection(32767, 0), PadButton::RIGHT);
  EXPECT_EQ(leftStickDirection(0, 32767), PadButton::DOWN);
}

}  // namespace
}  // namespace minas
