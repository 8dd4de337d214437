// The game's icon: the mark tile in the board's colours, as the desktop
// icons in data/icons/ show it.
#pragma once

#include "platform/present/window_icon.h"

namespace minas {

WindowIcon markIcon();

}  // namespace minas
