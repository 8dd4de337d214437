// The pictures that the window must show in the end-to-end run, made by the
// headless display from the steps in e2e_steps.txt that run_e2e.sh plays
// into the real window. Run it in an empty directory: like the game, it
// keeps MINAS.DAT in the current directory.
//
//   e2e_reference STEPS OUTPUT_DIR [GAME_SECONDS...]
//
// GAME_SECONDS are the times that the won games took in the window run, in
// the order they were played. The game's clock is the one thing that
// depends on how fast the window run went, so the script passes the times
// here and the headless clock is moved on by exactly as much before each
// winning command. A game in progress (a shot whose reference ends in "_*")
// is saved once for every whole second up to its game's time
// (<base>_<s>.png): its screenshot was taken at some second of the game
// that only the window knew.
// Screens with a blinking text cursor are saved in both phases
// (<name>_on.png and <name>_off.png).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/render.h"
#include "platform/screen/surface.h"
#include "platform/terminal/terminal_description.h"
#include "platform/terminal/text_board.h"
#include "platform/terminal/text_writer.h"
#include "platform/text/cp437.h"
#include "platform/text/cp437_fold.h"
#include "shell/program.h"
#include "support/headless_display.h"
#include "support/png_file.h"
#include "terminal_dump.h"

namespace {

std::string outputDir;
bool saveFailed = false;

// The SGR colour a terminal shows for PC text colour 0 to 15 (its 16
// colours in their own order, red before blue, the bright ones as 90 to 97).
int sgrOfTextColor(int color, int base) {
  static constexpr int ORDER[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return base + ORDER[color & 7] + ((color & 8) ? 60 : 0);
}

// A colour of the text board's canvas in the emulated terminal's numbers.
int sgrOfCanvasColor(std::uint32_t color, int base) {
  if (color >= 0x1000000u) return static_cast<int>(color);
  if (color >= 0x100u) return 1000 + static_cast<int>(color & 0xFF);
  return base + static_cast<int>(color & 7) + (color >= 8 ? 60 : 0);
}

// What the terminal must show of the screen: the text screen cell for
// cell in its view of 24 rows that follows the cursor, or the text board
// of the surface's records. Nothing may stand below the view, where a
// terminal of 24 rows would not show it.
minas::ShownScreen shownScreen(const std::string& name) {
  minas::ShownScreen shown;
  const minas::TextScreen& text = minas::textScreen();
  if (minas::graphicsSurface().open) {
    auto canvas = std::make_unique<minas::TerminalCanvas>();
    canvas->rows = minas::DUMP_ROWS;
    const minas::TerminalDescription terminal = minas::describeTerminal(std::getenv("TERM"));
    const minas::ColorDepth depth =
        minas::colorDepthOf(terminal.described ? terminal.colors : -1, std::getenv("TERM"), std::getenv("COLORTERM"));
    minas::drawSurfaceAsText(
        minas::SurfaceRecords{&minas::graphicsSurface(), &minas::surfaceGrid(), &minas::surfaceTexts(), &text}, depth,
        *canvas);
    for (int r = 0; r < minas::DUMP_ROWS; ++r) {
      for (int c = 0; c < minas::TEXT_COLUMNS; ++c) {
        const minas::TerminalCell& cell = canvas->cells[r][c];
        shown.cells[r][c] =
            minas::EmulatedCell{cell.ch, sgrOfCanvasColor(cell.foreground, 30), sgrOfCanvasColor(cell.background, 40),
                                false, (cell.flags & minas::CELL_REVERSE) != 0};
      }
    }
    return shown;
  }
  const int top = minas::viewTop(text, minas::DUMP_ROWS);
  for (int r = 0; r < minas::TEXT_ROWS; ++r) {
    for (int c = 0; c < minas::TEXT_COLUMNS; ++c) {
      const minas::TextCell& cell = text.cells[r][c];
      if (r >= top + minas::DUMP_ROWS && cell.ch != ' ' && cell.ch != 0) {
        std::fprintf(stderr, "e2e_reference: %s writes row %d, below the view of a terminal of 24 rows\n", name.c_str(),
                     r + 1);
        saveFailed = true;
      }
      if (r < top || r >= top + minas::DUMP_ROWS) continue;
      shown.cells[r - top][c] =
          minas::EmulatedCell{cell.ch == 0 ? U' ' : minas::CP437_TO_UNICODE[cell.ch], sgrOfTextColor(cell.color, 30),
                              sgrOfTextColor(cell.color >> 4, 40), false, false};
    }
  }
  shown.cursorVisible = text.cursorVisible() && text.cursorRow - top <= minas::DUMP_ROWS;
  shown.cursorColumn = text.cursorColumn - 1;
  shown.cursorRow = text.cursorRow - 1 - top;
  return shown;
}

// With MINAS_E2E_TEXT set, each picture has the dump of what a terminal
// shows of it beside it (NAME.txt), for the terminal's run.
void saveTextDump(const std::string& name) {
  if (std::getenv("MINAS_E2E_TEXT") == nullptr) return;
  const std::string path = outputDir + "/" + name + ".txt";
  std::ofstream file(path);
  file << minas::dumpScreen(shownScreen(name));
  if (!file) {
    std::fprintf(stderr, "e2e_reference: cannot write %s\n", path.c_str());
    saveFailed = true;
  }
}

void save(minas::HeadlessDisplay& display, const std::string& name) {
  const std::string path = outputDir + "/" + name + ".png";
  if (!display.savePicture(path.c_str())) {
    std::fprintf(stderr, "e2e_reference: cannot write %s\n", path.c_str());
    saveFailed = true;
  }
  saveTextDump(name);
}

void saveBothPhases(const std::string& name) {
  auto frame = std::make_unique<minas::Frame>();
  for (const bool on : {true, false}) {
    minas::renderFrame(*frame, minas::screenState().screen, on);
    const std::string path = outputDir + "/" + name + (on ? "_on" : "_off") + ".png";
    if (!minas::saveFramePng(*frame, path.c_str())) {
      std::fprintf(stderr, "e2e_reference: cannot write %s\n", path.c_str());
      saveFailed = true;
    }
    // The terminal blinks the cursor itself: both phases show the same.
    saveTextDump(name + (on ? "_on" : "_off"));
  }
}

bool fail(const std::string& what) {
  std::fprintf(stderr, "e2e_reference: %s\n", what.c_str());
  return false;
}

// One key of the steps, by its X name.
bool queueKey(minas::HeadlessDisplay& d, const std::string& name) {
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    d.keys(name);
  } else if (name == "Return") {
    d.key(minas::KEY_ENTER);
  } else if (name == "space") {
    d.key(minas::KEY_SPACE);
  } else if (name == "Escape") {
    d.key(minas::KEY_ESCAPE);
  } else if (name == "Left" || name == "Right" || name == "Up" || name == "Down") {
    d.extendedKey(name == "Left"    ? minas::SCAN_LEFT
                  : name == "Right" ? minas::SCAN_RIGHT
                  : name == "Up"    ? minas::SCAN_UP
                                    : minas::SCAN_DOWN);
  } else {
    return fail("unknown key " + name);
  }
  return true;
}

// Typed text, as the characters the window turns it into (a letter that
// code page 437 lacks as the nearest one it has).
bool queueText(minas::HeadlessDisplay& d, const std::string& utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t length = 0;
    const int code = minas::typedCharacterToCp437(minas::decodeUtf8(utf8, pos, length));
    if (code < 0) return fail("no CP437 character for the text " + utf8);
    d.key(static_cast<std::uint8_t>(code));
    pos += length;
  }
  return true;
}

// The pictures a shot is compared with, each saved the first time a shot
// names it.
void saveReferences(minas::HeadlessDisplay& d, const std::vector<std::string>& references,
                    std::set<std::string>& saved) {
  for (const std::string& r : references) {
    if (r.ends_with("_off") || !saved.insert(r).second) continue;  // an _off is saved with its _on
    if (r.ends_with("_on")) {
      saveBothPhases(r.substr(0, r.size() - 3));
    } else {
      save(d, r);
    }
  }
}

// A whole number within [low, high], or false.
bool parseNumber(const std::string& text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= low && value <= high;
}

// `move X Y [HEIGHT]`: the mouse to pixel (X, Y) of the picture shown; the
// window turns it into its own position through HEIGHT, the headless display
// takes the picture's pixel as it is.
bool queueMove(minas::HeadlessDisplay& d, const std::vector<std::string>& args, long& x, long& y) {
  long height = minas::SURFACE_HEIGHT;
  if (args.size() < 2 || args.size() > 3 || !parseNumber(args[0], 0, 639, x) ||
      (args.size() == 3 && !parseNumber(args[2], 1, minas::SURFACE_HEIGHT, height)) ||
      !parseNumber(args[1], 0, height - 1, y)) {
    return fail("bad move: X Y [HEIGHT] within the picture");
  }
  d.mouseMove(static_cast<int>(x), static_cast<int>(y));
  return true;
}

// `click BUTTON`: 1 the left button, 3 the right, where the mouse is.
bool queueClick(minas::HeadlessDisplay& d, const std::vector<std::string>& args, long x, long y) {
  if (args.size() != 1 || (args[0] != "1" && args[0] != "3")) return fail("bad click: 1 or 3");
  d.mousePress(args[0] == "1" ? minas::MouseButton::LEFT : minas::MouseButton::RIGHT, static_cast<int>(x),
               static_cast<int>(y));
  return true;
}

// Queues the steps up to `end` as the headless script; the steps after it
// come once the program has returned.
bool queueSteps(minas::HeadlessDisplay& d, std::ifstream& steps, const std::vector<long>& gameSeconds,
                std::set<std::string>& saved, std::vector<std::vector<std::string>>& afterEnd) {
  bool ended = false;
  std::size_t game = 0;
  long mouseX = 0, mouseY = 0;
  std::string line;
  while (std::getline(steps, line)) {
    std::istringstream words(line);
    std::string step;
    if (!(words >> step) || step[0] == '#') continue;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    if (ended) {
      if (step == "shot") afterEnd.push_back(std::vector<std::string>(args.begin() + 2, args.end()));
      continue;  // the keys after the end go to the farewell, not the program
    }
    if (step == "key") {
      for (const std::string& k : args) {
        if (!queueKey(d, k)) return false;
      }
    } else if (step == "type") {
      if (!queueText(d, line.substr(line.find("type") + 5))) return false;
    } else if (step == "move") {
      if (!queueMove(d, args, mouseX, mouseY)) return false;
    } else if (step == "click") {
      if (!queueClick(d, args, mouseX, mouseY)) return false;
    } else if (step == "shot" && args.size() >= 3 && args[2].ends_with("_*")) {
      if (game == gameSeconds.size()) return fail("more games in progress than game times");
      const long seconds = gameSeconds[game++];
      const std::string base = args[2].substr(0, args[2].size() - 1);
      for (long s = 0; s <= seconds; ++s) {
        if (s > 0) d.advance(1000);
        d.then([&d, base, s] { save(d, base + std::to_string(s)); });
      }
    } else if (step == "shot" && args.size() >= 3) {
      const std::vector<std::string> references(args.begin() + 2, args.end());
      d.then([&d, references, &saved] { saveReferences(d, references, saved); });
    } else if (step == "clock") {
      // The clock moved on with the pictures of the game in progress.
    } else if (step == "end") {
      ended = true;
    } else {
      return fail("bad step: " + line);
    }
  }
  if (game != gameSeconds.size()) return fail("more game times than games in progress");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: e2e_reference STEPS OUTPUT_DIR [GAME_SECONDS...]\n");
    return 2;
  }
  std::ifstream steps(argv[1]);
  if (!steps) {
    std::fprintf(stderr, "e2e_reference: cannot read %s\n", argv[1]);
    return 2;
  }
  outputDir = argv[2];
  std::vector<long> gameSeconds;
  for (int i = 3; i < argc; ++i) {
    long seconds = 0;
    if (!parseNumber(argv[i], 0, 3600, seconds)) {
      std::fprintf(stderr, "e2e_reference: bad game time '%s'\n", argv[i]);
      return 2;
    }
    gameSeconds.push_back(seconds);
  }

  minas::HeadlessDisplay d;
  d.install();
  std::set<std::string> saved;
  std::vector<std::vector<std::string>> afterEnd;
  if (!queueSteps(d, steps, gameSeconds, saved, afterEnd)) return 2;

  int code = 0;
  try {
    code = minas::runProgram();
  } catch (const minas::ScriptExhausted& e) {
    std::fprintf(stderr, "e2e_reference: %s\n", e.what());
    return 1;
  }
  // The farewell as main() leaves it while it waits for the last key.
  for (const auto& references : afterEnd) saveReferences(d, references, saved);
  if (code != 0 || !d.scriptEmpty()) {
    std::fprintf(stderr, "e2e_reference: the program returned %d with %s\n", code,
                 d.scriptEmpty() ? "every key used" : "keys left over");
    return 1;
  }
  return saveFailed ? 1 : 0;
}
