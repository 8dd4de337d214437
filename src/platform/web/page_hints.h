// The page around the picture follows the program: while a line is read a
// field gives a touch screen its on-screen keyboard, a zoomed picture keeps
// the game's arrow in view, and a screen reader is told what the screen
// shows (page/screen_words.js).
#pragma once

namespace minas {

// Tells the page what changed of the hints since `told`.
struct ScreenHints;
void hintPage(const ScreenHints& hints, const ScreenHints& told);

struct ScreenWords;
void tellPage(const ScreenWords& words);

// The farewell is shown; then a key after it starts the game again, which
// the page says.
void tellPageFarewell();
void tellPageStartsOver();

}  // namespace minas
