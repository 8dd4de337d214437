// The program from start to end, as every entry point runs it.
#pragma once

namespace minas {

// The whole program: start-up, the main menu until "0", the farewell.
// Returns the exit code.
int runProgram();

}  // namespace minas
