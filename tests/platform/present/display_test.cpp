#include "platform/present/display.h"

#include <gtest/gtest.h>

#include "platform/console/key_reading.h"

namespace minas {
namespace {

// A forgotten setDisplay is the program's mistake: it ends there, saying so,
// instead of waiting on a display nobody can see.
TEST(DisplayDeathTest, UseWithoutADisplayAborts) {
  setDisplay(nullptr);
  EXPECT_DEATH(display(), "no display was set");
  EXPECT_DEATH(readKey(), "no display was set");
}

}  // namespace
}  // namespace minas
