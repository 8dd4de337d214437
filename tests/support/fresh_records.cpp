#include "support/fresh_records.h"

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/close_request.h"
#include "platform/screen/awaited_text.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"
#include "platform/screen/text_screen.h"

namespace minas {

void resetScreenAndInputRecords() {
  textScreen() = TextScreen{};
  graphicsSurface() = Surface{};
  surfaceGrid() = SurfaceGrid{};
  surfaceTexts() = SurfaceTexts{};
  awaitedTextRecord() = AwaitedTextRecord{};
  clearScreenDescription();
  keyQueue() = KeyQueue{};
  mouseQueue() = MouseQueue{};
  clearOwnPointerArea();
  clearCloseRequest();
}

}  // namespace minas
