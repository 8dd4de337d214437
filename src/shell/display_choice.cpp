#include "shell/display_choice.h"

namespace minas {

DisplayPlan planDisplay(DisplayChoice choice, bool windowSystem, bool onTerminal) {
  switch (choice) {
    case DisplayChoice::WINDOW: return DisplayPlan{DisplayKind::WINDOW, false};
    case DisplayChoice::TERMINAL: return DisplayPlan{DisplayKind::TERMINAL, false};
    case DisplayChoice::AUTOMATIC: break;
  }
  if (windowSystem) return DisplayPlan{DisplayKind::WINDOW, onTerminal};
  return DisplayPlan{onTerminal ? DisplayKind::TERMINAL : DisplayKind::WINDOW, false};
}

}  // namespace minas
