// The pictures that the window must show in the end-to-end run, made by the
// headless display from the same keys that run_e2e.sh sends to the real
// window. Run it in an empty directory: like the game, it keeps MINAS.DAT in
// the current directory.
//
//   e2e_reference OUTPUT_DIR GAME_SECONDS
//
// GAME_SECONDS is the time that the won game took in the window run. The
// game's clock is the one thing that depends on how fast the window run
// went, so the script passes it here and the headless clock is moved on by
// exactly as much before the winning Enter. The game in progress is saved
// once for every whole second up to that time (game_progress_<s>.png): its
// screenshot was taken at some second of the game that only the window knew.
// Screens with a blinking text cursor are saved in both phases
// (<name>_on.png and <name>_off.png).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/headless_display.h"
#include "platform/keyboard.h"
#include "support/png_file.h"
#include "platform/render.h"
#include "shell/program.h"

namespace {

std::string outputDir;
bool saveFailed = false;

void save(minas::HeadlessDisplay& display, const std::string& name) {
  const std::string path = outputDir + "/" + name + ".png";
  if (!display.savePicture(path.c_str())) {
    std::fprintf(stderr, "e2e_reference: cannot write %s\n", path.c_str());
    saveFailed = true;
  }
}

void saveBothPhases(const std::string& name) {
  auto frame = std::make_unique<minas::Frame>();
  for (const bool on : {true, false}) {
    minas::renderFrame(*frame, on);
    const std::string path = outputDir + "/" + name + (on ? "_on" : "_off") + ".png";
    if (!minas::saveFramePng(*frame, path.c_str())) {
      std::fprintf(stderr, "e2e_reference: cannot write %s\n", path.c_str());
      saveFailed = true;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_reference OUTPUT_DIR GAME_SECONDS\n");
    return 2;
  }
  outputDir = argv[1];
  char* end = nullptr;
  const long gameSeconds = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || gameSeconds < 0 || gameSeconds > 3600) {
    std::fprintf(stderr, "e2e_reference: bad game time '%s'\n", argv[2]);
    return 2;
  }

  minas::HeadlessDisplay d;
  d.install();
  // The same keys, in the same order, as run_e2e.sh sends.
  d.then([&] { save(d, "menu"); });
  d.keys("1").keys("Jos\x82").key(minas::KEY_ENTER).keys("0");
  d.then([] { saveBothPhases("settings"); });
  d.key(minas::KEY_ENTER);
  d.then([&] { save(d, "menu_named"); });
  d.keys("4");
  d.extendedKey(minas::SCAN_RIGHT).extendedKey(minas::SCAN_RIGHT).extendedKey(minas::SCAN_DOWN);
  d.key(minas::KEY_SPACE);
  for (long s = 0; s <= gameSeconds; ++s) {
    if (s > 0) d.advance(1000);
    d.then([&d, s] { save(d, "game_progress_" + std::to_string(s)); });
  }
  d.extendedKey(minas::SCAN_LEFT).key(minas::KEY_ENTER);
  d.then([&] { save(d, "game_won"); });
  d.key(minas::KEY_ENTER);
  d.keys("2");
  d.then([&] { save(d, "best_times"); });
  d.key(minas::KEY_ENTER);
  d.keys("3");
  d.then([&] { save(d, "help"); });
  d.key(minas::KEY_ENTER);
  d.keys("0");

  int code = 0;
  try {
    code = minas::runProgram();
  } catch (const minas::ScriptExhausted& e) {
    std::fprintf(stderr, "e2e_reference: %s\n", e.what());
    return 1;
  }
  // The farewell as main() leaves it while it waits for the last key.
  saveBothPhases("farewell");
  if (code != 0 || !d.scriptEmpty()) {
    std::fprintf(stderr, "e2e_reference: the program returned %d with %s\n", code,
                 d.scriptEmpty() ? "every key used" : "keys left over");
    return 1;
  }
  return saveFailed ? 1 : 0;
}
