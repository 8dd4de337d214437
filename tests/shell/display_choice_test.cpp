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
      {A, true, true, WINDOW, true},      // a desktop's terminal; the window, else the terminal
      {A, true, false, WINDOW, false},    // started from a desktop's menu
      {A, false, true, TERMINAL, false},  // ssh host minas
      {A, false, false, WINDOW, false},   // neither: the window's error, exit code 1
      {W, false, true, WINDOW, false},    // asked for: fails as it fails
      {T, true, true, TERMINAL, false},  {T, true, false, TERMINAL, false},  // fails with its own error
  };
  for (const Case& c : cases) {
    const DisplayPlan plan = planDisplay(c.choice, c.windowSystem, c.onTerminal);
    EXPECT_EQ(plan.first, c.first) << static_cast<int>(c.choice) << c.windowSystem << c.onTerminal;
    EXPECT_EQ(plan.terminalIfWindowFails, c.fallBack) << static_cast<int>(c.choice) << c.windowSystem << c.onTerminal;
  }
}

TEST(DisplayChoiceTest, LectorOrADumbTerminalPlaysInPlainLines) {
  constexpr auto A = DisplayChoice::AUTOMATIC, T = DisplayChoice::TERMINAL, L = DisplayChoice::PLAIN;
  constexpr auto WINDOW = DisplayKind::WINDOW, TERMINAL = DisplayKind::TERMINAL, PLAIN = DisplayKind::PLAIN;
  struct Case {
    DisplayChoice choice;
    bool windowSystem, onTerminal, dumb;
    DisplayKind first, terminal;
  } cases[] = {
      {L, true, true, false, PLAIN, TERMINAL},    // asked for, even with a window system
      {L, false, false, false, PLAIN, TERMINAL},  // through pipes too
      {A, false, true, true, PLAIN, PLAIN},       // ssh from a dumb terminal
      {T, false, true, true, PLAIN, PLAIN},
      {A, true, true, true, WINDOW, PLAIN},  // the window, else plain lines
      {A, false, true, false, TERMINAL, TERMINAL},
  };
  for (const Case& c : cases) {
    const DisplayPlan plan = planDisplay(c.choice, c.windowSystem, c.onTerminal, c.dumb);
    EXPECT_EQ(plan.first, c.first) << static_cast<int>(c.choice) << c.windowSystem << c.onTerminal << c.dumb;
    EXPECT_EQ(plan.terminal, c.terminal) << static_cast<int>(c.choice) << c.windowSystem << c.onTerminal << c.dumb;
  }
}

}  // namespace
}  // namespace minas
