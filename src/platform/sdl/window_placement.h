// Where the window opens and how small it may become, from the usable area
// of the screen (without panels and docks). Plain arithmetic, so that it
// can be tested without a screen.
#pragma once

namespace minas {

struct WindowPlacement {
  int x = 0, y = 0;
  int width = 0, height = 0;
  int minimumWidth = 0, minimumHeight = 0;
};

// The largest whole multiple of 640 x 480 that fits the area; on an area
// smaller than 640 x 480, the largest 4:3 size that fits. Centred in the
// area, so that all of it is on the screen.
WindowPlacement placeWindow(int left, int top, int width, int height);
// The frame a window manager puts around the window, in pixels.
struct WindowBorders {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// The same inside the area, with room for the frame around the window: the
// position is the window's own (inside the frame), as SDL sets it.
WindowPlacement placeWindow(int left, int top, int width, int height, const WindowBorders& borders);
// When the screen cannot be told: 640 x 480.
WindowPlacement placeWindow();

}  // namespace minas
