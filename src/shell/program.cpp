#include "shell/program.h"

#include "game/game_loop.h"
#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/present/close_request.h"
#include "platform/present/display.h"
#include "platform/screen/surface.h"
#include "platform/screen/text_screen.h"
#include "platform/system/random.h"
#include "results/best_times.h"
#include "results/recording_check.h"
#include "results/result_ranking.h"
#include "results/results_setup.h"
#include "results/score.h"
#include "shell/cursor_style.h"
#include "shell/farewell_screen.h"
#include "shell/help_screen.h"
#include "shell/main_menu.h"
#include "shell/player_settings.h"

namespace minas {

namespace {

// What outlives one screen or one game.
struct ShellState {
  PlayerName playerName;
  std::uint16_t mineCount = 0;
  ResultRecord currentResult;
  std::uint16_t recordCount = 0;
  bool gameWon = false;
  ElapsedTime gameTime;
  Minefield field;
};

void recordWonGame(ShellState& s) {
  s.currentResult.bombs = s.mineCount;
  s.currentResult.timeSeconds = storedSeconds(s.gameTime);
  s.currentResult.points = computePoints(s.mineCount, s.currentResult.timeSeconds);
  recordResult(s.currentResult, s.recordCount);
}

}  // namespace

int runProgram() {
  static ShellState s;  // the minefield alone is 2 KiB; keep it off the stack
  s = ShellState{};
  clearScreen();
  s.mineCount = 0;
  s.playerName.assign(DEFAULT_PLAYER_NAME);
  s.currentResult = ResultRecord{s.playerName, DEFAULT_RESULT_SECONDS, s.mineCount, 0};
  randomize();
  // A directory that cannot take a recording stops the game now, named,
  // before set-up would fail there on a missing MINAS.DAT without naming it.
  checkResultsCanBeKept();
  setUpResultsFile(s.currentResult, s.recordCount);

  for (bool quitRequested = false; !quitRequested;) {
    setCursorStyle(CURSOR_HIDDEN);
    switch (showMainMenu(s.playerName, s.mineCount)) {
      case MENU_SETTINGS:
        setCursorStyle(CURSOR_UNDERLINE);
        enterPlayerSettings(s.playerName, s.mineCount);
        s.currentResult.name = s.playerName;
        break;
      case MENU_BEST_TIMES:
        s.recordCount = countBestTimes();
        showBestTimes(s.recordCount);
        break;
      case MENU_HELP:
        showHelp();
        break;
      case MENU_PLAY:
        playGame(s.field, s.mineCount, s.gameTime, s.gameWon);
        closeGraphics();
        if (s.gameWon) recordWonGame(s);
        // A close asked for at the reveal waited only for the result.
        if (closeRequested()) endProgram(closeExitCode());
        break;
      case MENU_QUIT:
        quitRequested = true;
        break;
    }
  }
  showFarewell();
  setCursorStyle(CURSOR_UNDERLINE);
  return 0;
}

}  // namespace minas
