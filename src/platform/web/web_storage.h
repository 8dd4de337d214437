// The working directory of the game in the page: a folder kept in the
// browser's IndexedDB, loaded before the program starts. The results lock
// is a Web Lock shared by every tab of the page: taking it loads the folder
// again, so each update starts from what the other tabs stored, and
// releasing it stores the folder, in one transaction.
#pragma once

#include "platform/system/files.h"

namespace minas {

// What the program does when the browser's storage cannot be read
// (`writing` false) or written: its run-time error report, which the
// shell hands over, since a back end calls nothing of the game's console.
using StorageFailure = void (*)(FileError error, bool writing);

// Mounts the folder, makes it the working directory and loads it; asks the
// browser to keep it. When the browser gives no storage, the folder stays
// empty and every later lock fails, as on a disk that cannot be written.
void openWebStorage(StorageFailure failed);

}  // namespace minas
