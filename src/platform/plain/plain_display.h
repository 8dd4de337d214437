// The plain mode: the game as lines of text on standard output, with no
// escape code, and its commands as lines read from standard input
// (platform/plain/plain_commands.h). The terminal keeps its own line
// editing and echo, so any screen reader or braille display follows the
// game, over SSH too; a pipe will do as well.
#pragma once

#include <memory>

#include "platform/present/display.h"

namespace minas {

// The plain mode's back end, for the presenter to show the game through.
std::unique_ptr<DisplayBackEnd> openPlainDisplay();

}  // namespace minas
