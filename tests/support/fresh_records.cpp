/*
 * Assigns a value-initialized ScreenState over the one in use, in place.
 */
#include "support/fresh_records.h"

#include "platform/console/screen_calls.h"

namespace minas {

void resetScreenAndInputRecords() { screenState() = ScreenState{}; }

}  // namespace minas
