// The window of the game. Only the files in platform/sdl/ include SDL.
#pragma once

#include <memory>

#include "platform/present/display.h"
#include "platform/present/window_icon.h"

namespace minas {

// Whether the window speaks what its screens say (platform/voice/voice.h):
// when a screen reader runs (AUTOMATIC), or always (ON, --voz).
enum class WindowSpeech { AUTOMATIC, ON };

// Opens the window at the largest whole multiple of 640 x 480 that fits the
// screen and returns its back end, for the presenter
// (platform/present/presenter.h) to show the game through. When there is
// no display to open it on, says so on stderr and returns nullptr. The
// window shows `icon` where the desktop shows icons.
std::unique_ptr<DisplayBackEnd> openWindowDisplay(const WindowIcon* icon = nullptr,
                                                  WindowSpeech speech = WindowSpeech::AUTOMATIC);

}  // namespace minas
