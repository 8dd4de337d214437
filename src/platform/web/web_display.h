// The game in a web page: the picture on the page's canvas, keys from the
// page's keydown events, the mouse over the canvas, waits that give the
// page back to the browser.
// Only the files of this folder talk to the browser.
#pragma once

#include "platform/present/display.h"

namespace minas {

// The back end on the page's canvas, for the presenter to show the game
// through; the page's script sets up the canvas and the key events before
// the program starts.
DisplayBackEnd& webDisplay();

}  // namespace minas
