// The one screen state of a test program, in use before any test runs, as
// the shell's is in the game.
#include "platform/console/screen_calls.h"

namespace minas {
namespace {

ScreenState state;
[[maybe_unused]] const bool inUse = (useScreenState(&state), true);

}  // namespace
}  // namespace minas
