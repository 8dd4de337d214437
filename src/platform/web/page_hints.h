// The page around the picture follows the program: while a line is read a
// field gives a touch screen its on-screen keyboard, the canvas's
// accessible name says which screen is up, and a zoomed picture keeps the
// game's arrow in view.
#pragma once

namespace minas {

// Tells the page what changed since the last call; cheap when nothing did.
void updatePageHints();

}  // namespace minas
