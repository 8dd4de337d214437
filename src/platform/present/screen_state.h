// Every record of the screens and the input as one value, as the shell owns
// it: the screen model, the key and mouse queues, where the game draws its
// own pointer, and a request to close. The presenter is handed it; the
// console (platform/console/screen_calls.h) holds the one pointer to the
// value in use. A back end is handed none of it, only what each update
// names. A fresh start is `state = ScreenState{}`.
#pragma once

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/close_request.h"
#include "platform/screen/dirty_regions.h"
#include "platform/screen/screen_model.h"

namespace minas {

struct ScreenState {
  ScreenModel screen;
  KeyQueue keys;
  MouseQueue mouse;
  DirtyRect ownPointerArea;  // empty: the system's pointer shows everywhere
  CloseRequest close;
};

}  // namespace minas
