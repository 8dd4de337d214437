#include "shell/display_choice.h"

#include <gtest/gtest.h>

namespace minas {
namespace {

TEST(DisplayChoiceTest, AWindowWhereOneCanOpenElseTheTerminal) {
  constexpr auto A = DisplayChoice::AUTOMATIC, W = DisplayChoice::WINDOW, T = DisplayChoice::TERMINAL;
  constexpr auto WINDOW = DisplayKind::WINDOW, TERMINAL = DisplayKind::TERMINAL;
  struct Case {
    DisplayChoice choice;
    bool windowSystem, onTerminal;
    DisplayKind first;
    bool fallBack;
  } cases[] = {
      {A, true, true, WINDOW, true},       // a desktop's terminal; the window, else the terminal
      {A, true, false, WINDOW, false},     // started from a desktop's menu
      {A, false, true, TERMINAL, false},   // ssh host minas
      {A, false, false, WINDOW, false},    // neither: the window's error, exit code 1
      {W, false, true, WINDOW, false},     // asked for: fails as it fails
      {T, true, true, TERMINAL, false},
      {T, true, false, TERMINAL, false},   // fails with its own error
  };
  for (const Case& c : cases) {
    const DisplayPlan plan = planDisplay(c.choice, c.windowSystem, c.onTerminal);
    EXPECT_EQ(plan.first, c.first) << static_cast<int>(c.choice) << c.windowSystem << c.onTerminal;
    EXPECT_EQ(plan.terminalIfWindowFails, c.fallBack) << static_cast<int>(c.choice) << c.windowSystem << c.onTerminal;
  }
}

}  // namespace
}  // namespace minas
