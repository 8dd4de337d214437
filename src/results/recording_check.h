// Whether the current directory can take a recording: a won game whose
// result cannot be kept is a game lost, so the game stops at start-up
// instead, before any game is played.
#pragma once

namespace minas {

// Takes the results lock and makes MINAS.TMP, then removes it and lets go
// of the lock; with the lock held by another copy, there is nothing to try. Where either fails, ends the program with
// the run-time error report, which names the directory and says that the results cannot be kept there.
void checkResultsCanBeKept();

}  // namespace minas
