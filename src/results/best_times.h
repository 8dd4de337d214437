// The best-times screen: the table of MINAS.DAT as the player sees it, and
// the count of its records.
#pragma once

#include <cstdint>

namespace minas {

// The table of MINAS.DAT on the text screen, `recordCount` rows in pages,
// until a key. Stops early at a clean end of the file: another copy of the
// game may have cut a longer table to ten since this one counted it.
void showBestTimes(std::uint16_t recordCount);

// The records in MINAS.DAT now. Another copy of the game (another tab of the
// page) may have recorded since this one counted them; the shell counts
// again before it shows the table. A failure is the run-time error report.
std::uint16_t countBestTimes();

}  // namespace minas
