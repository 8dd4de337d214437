// The author credit, the one line the screens that show it share.
#pragma once

#include "platform/text/cp437.h"

namespace minas {

// Shown on the menu, the settings and best-times screens and the board.
inline constexpr std::string_view AUTHOR_CREDIT = "Dorcas Velmin, \"Tarumbos\""_cp;

}  // namespace minas
