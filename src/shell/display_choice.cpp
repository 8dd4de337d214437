/*
 * Plans which display to try first and whether the terminal stands in for a failed window.
 * basicPlan weighs window against terminal, and planDisplay then swaps in plain lines on a dumb
 * terminal.
 */
#include "shell/display_choice.h"

namespace minas {

namespace {

DisplayPlan basicPlan(DisplayChoice choice, bool windowSystem, bool onTerminal) {
  switch (choice) {
    case DisplayChoice::WINDOW:
      return DisplayPlan{DisplayKind::WINDOW, false};
    case DisplayChoice::TERMINAL:
      return DisplayPlan{DisplayKind::TERMINAL, false};
    case DisplayChoice::PLAIN:
      return DisplayPlan{DisplayKind::PLAIN, false};
    case DisplayChoice::AUTOMATIC:
      break;
  }
  // Only an automatic choice may fall back; an explicit --window never does.
  if (windowSystem) return DisplayPlan{DisplayKind::WINDOW, onTerminal};
  return DisplayPlan{onTerminal ? DisplayKind::TERMINAL : DisplayKind::WINDOW, false};
}

}  // namespace

DisplayPlan planDisplay(DisplayChoice choice, bool windowSystem, bool onTerminal, bool dumbTerminal) {
  DisplayPlan plan = basicPlan(choice, windowSystem, onTerminal);
  if (dumbTerminal) plan.terminal = DisplayKind::PLAIN;
  // An explicit --terminal on a dumb terminal thus also becomes PLAIN.
  if (plan.first == DisplayKind::TERMINAL) plan.first = plan.terminal;
  return plan;
}

}  // namespace minas
