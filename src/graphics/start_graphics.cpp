#include "graphics/start_graphics.h"

#include "graphics/board_palette.h"
#include "platform/console/screen_calls.h"
#include "platform/screen/surface.h"
#include "platform/screen/text_screen.h"

namespace minas {

namespace {

constexpr char DRIVER_NAME[] = "SVGA256";

}  // namespace

std::int16_t detectGraphicsMode() { return 2; }

void startGraphics() {
  clearScreen();
  // The surface takes the driver and mode directly, so there is no driver
  // registration or detection step to go through first.
  openGraphics(DRIVER_NAME, detectGraphicsMode());
  setBoardPalette();
}

}  // namespace minas
