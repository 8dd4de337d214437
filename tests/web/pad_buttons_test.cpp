/*
 * Checks the mapping of a browser pad's button indexes and stick axes to PadButton with two
 * tables; SCOPED_TRACE names the failing row.
 */
#include "platform/web/pad_buttons.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

// NONE is expected for -1 and 16, yet OTHER for 17, so an upper bound on the index alone would not
// pass.
TEST(StandardPadTest, ButtonsByTheirPlacesInTheStandardMapping) {
  struct Case {
    int index;
    PadButton button;
  } cases[] = {
      {0, PadButton::A},      {1, PadButton::B},     {2, PadButton::X},      {3, PadButton::Y},
      {4, PadButton::OTHER},  {7, PadButton::OTHER}, {8, PadButton::BACK},   {9, PadButton::START},
      {10, PadButton::OTHER}, {12, PadButton::UP},   {13, PadButton::DOWN},  {14, PadButton::LEFT},
      {15, PadButton::RIGHT}, {16, PadButton::NONE}, {17, PadButton::OTHER}, {-1, PadButton::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(standardPadButton(c.index), c.button);
  }
}

// Positive y is down. A small tilt such as (0.2, -0.3) gives NONE, (0.25, 0.75) follows the longer
// axis, and values beyond 1 still give a direction.
TEST(StandardPadTest, TheLeftStickFromMinusOneToOne) {
  struct Case {
    double x, y;
    PadButton direction;
  } cases[] = {
      {0, 0, PadButton::NONE}, {0.2, -0.3, PadButton::NONE},  {-1, 0, PadButton::LEFT}, {1, 0.1, PadButton::RIGHT},
      {0, -1, PadButton::UP},  {0.25, 0.75, PadButton::DOWN}, {3, 0, PadButton::RIGHT}, {0, -7, PadButton::UP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(standardStickDirection(c.x, c.y), c.direction);
  }
}

}  // namespace
}  // namespace minas
