// Saves a frame as an RGB PNG file, so that a test's picture of a screen can
// be looked at and compared with a screenshot of the window.
#pragma once

#include "platform/present/render.h"

namespace minas {

bool saveFramePng(const Frame& frame, const char* path);

}  // namespace minas
