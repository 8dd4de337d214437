// The working directory of the game in the page: a folder kept in the
// browser's IndexedDB, loaded before the program starts. The results lock
// is a Web Lock shared by every tab of the page: taking it loads the folder
// again, so each update starts from what the other tabs stored, and
// releasing it stores the folder, in one transaction.
#pragma once

namespace minas {

// Mounts the folder, makes it the working directory and loads it; asks the
// browser to keep it. When the browser gives no storage, the folder stays
// empty and every later lock fails, as on a disk that cannot be written.
void openWebStorage();

}  // namespace minas
