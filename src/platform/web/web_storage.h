// The working directory of the game in the page: a folder kept in the
// browser's IndexedDB, loaded before the program starts. The game's own
// flushes (fsync) write it back; the results lock is a Web Lock shared by
// every tab of the page, under which the folder is loaded again, so each
// update starts from what the other tabs have stored.
#pragma once

namespace minas {

// Mounts the folder, makes it the working directory and loads it; asks the
// browser to keep it. When the browser gives no storage, the folder stays
// empty and every later lock fails, as a read-only disk would.
void openWebStorage();

}  // namespace minas
