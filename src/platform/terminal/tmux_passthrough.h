// tmux passes a sequence on to the terminal around it only when wrapped
// in its passthrough (and its option allow-passthrough is on).
#pragma once

#include <string>
#include <string_view>

namespace minas {

// Appends `sequence` wrapped: its escapes doubled, inside "ESC P tmux;" and ST.
void appendTmuxPassthrough(std::string_view sequence, std::string& out);

// Where tmux shows this pane (TMUX_PANE) on the terminal around it, in
// cells from its top left, as tmux itself tells; false when it does not.
bool tmuxPaneOrigin(int& column, int& row);

}  // namespace minas
