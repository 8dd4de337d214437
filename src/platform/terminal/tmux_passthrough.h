// tmux passes a sequence on to the terminal around it only when wrapped
// in its passthrough (and its option allow-passthrough is on).
#pragma once

#include <string>
#include <string_view>

namespace minas {

// Appends `sequence` wrapped: its escapes doubled, inside "ESC P tmux;" and ST.
void appendTmuxPassthrough(std::string_view sequence, std::string& out);

}  // namespace minas
