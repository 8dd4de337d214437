// The records of the screens and of the input set back to what the program
// starts with: a test's fresh start, whatever the test before left.
#pragma once

namespace minas {

void resetScreenAndInputRecords();

}  // namespace minas
