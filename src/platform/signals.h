// Interrupt and termination requests (Ctrl+C in the terminal, a kill) end
// the program at once.
#pragma once

namespace minas {

void endAtOnceOnInterrupt();

}  // namespace minas
