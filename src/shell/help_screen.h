// Menu option 3: the page on the game keys, the name entry and the results file.
#pragma once

namespace minas {

// Draws the page and returns after one key. The title takes the colour in
// force, which the menu leaves light cyan. An extended key ends the page
// with its first code; its second code stays queued for the menu.
void showHelp();

}  // namespace minas
