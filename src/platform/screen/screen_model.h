// The screen's records as one value: the text screen, the surface with its
// grid and texts, the screen's description, what a line being read awaits
// and the words handed to be said. Every call of this folder that changes
// them takes the value it changes; the program's one value lies in the
// screen state (platform/present/screen_state.h) that the shell owns.
#pragma once

#include "platform/screen/awaited_text.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/spoken_words.h"
#include "platform/screen/surface.h"
#include "platform/screen/surface_grid.h"
#include "platform/screen/surface_texts.h"
#include "platform/screen/text_screen.h"

namespace minas {

struct ScreenModel {
  TextScreen text;
  Surface surface;
  SurfaceGrid grid;
  SurfaceTexts texts;
  ScreenDescription description;
  AwaitedTextRecord awaited;
  SpokenWords spoken;
};

}  // namespace minas
