#pragma once

namespace minas {

// The table of MINAS.DAT on the text screen, every row the file holds as
// it is read now, in pages, until a key: another copy of the game (another
// tab of the page) may have recorded, or cut a longer table to ten, since
// this one counted the records.
void showBestTimes();

}  // namespace minas
