// Sessions of random play, presented the way the window presents: only
// what changed is rendered, scaled and sent. After every step the window
// must hold exactly the picture of a whole present of the same state.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/screen/surface.h"
#include "shell/program.h"
#include "support/headless_test.h"

namespace minas {
namespace {

struct Size {
  int width, height;
};
// Whole multiples, 1.5625 times (one or two window rows a frame row), 2.5
// times (two or three), and a window that is not 4:3.
const Size SIZES[] = {{640, 480}, {1280, 960}, {1920, 1440}, {1000, 750}, {1600, 1200}, {1001, 777}};

class PartialPresentTest : public HeadlessTest {
 protected:
  // After every key or tick: the window equals a whole present.
  void checkHere(const std::string& step) {
    screen.then([this, step] {
      ++checks;
      if (failed) return;
      const std::vector<std::uint32_t> full = screen.fullWindowPicture();
      const std::vector<std::uint32_t>& partial = screen.windowPicture();
      ASSERT_EQ(full.size(), partial.size());
      for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] != partial[i]) {
          failed = true;
          ADD_FAILURE() << "after " << step << " (step " << checks << "): window pixel " << i % width << ", "
                        << i / width << " is " << std::hex << partial[i] << " but a whole present gives " << full[i];
          return;
        }
      }
    });
  }

  void key(std::uint8_t code, const char* what) {
    screen.key(code);
    checkHere(what);
  }
  void move(std::uint8_t scan) {
    screen.extendedKey(scan);
    checkHere("a cursor key");
  }

  // One block of a session, chosen at random: the settings (a name, a
  // count of mines), a game (moves, marks, uncovering, the clock running,
  // then giving up), the best times or the help; now and then the cursor
  // blinks or the window changes size.
  void randomBlock(std::mt19937& random) {
    auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
    switch (random() % 4) {
      case 0: {
        key('1', "the settings");
        for (int i = static_cast<int>(random() % 12); i > 0; --i) {
          key(chance(20) ? KEY_BACKSPACE : static_cast<std::uint8_t>('a' + random() % 26), "a letter of the name");
          if (chance(30)) blink();
        }
        key(KEY_ENTER, "the end of the name");
        for (int i = static_cast<int>(random() % 3); i > 0; --i) {
          key(static_cast<std::uint8_t>('0' + random() % 10), "a digit of the count");
          if (chance(50)) blink();
        }
        key(KEY_ENTER, "the end of the count");
        break;
      }
      case 1: {
        key('4', "a new game");
        const std::uint8_t moves[] = {SCAN_UP, SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT};
        for (int i = 10 + static_cast<int>(random() % 40); i > 0; --i) {
          const int what = static_cast<int>(random() % 100);
          if (what < 60) {
            move(moves[random() % 4]);
          } else if (what < 78) {
            key(KEY_SPACE, "a mark");
          } else if (what < 84) {
            key(KEY_ENTER, "uncovering");
          } else if (what < 96) {
            screen.advance(100 + static_cast<int>(random() % 1400));
            checkHere("the clock running");
          } else {
            resize(random);
          }
        }
        key(KEY_ESCAPE, "giving up");
        key('k', "the key after the reveal");
        break;
      }
      case 2:
        key('2', "the best times");
        key('k', "leaving the best times");
        break;
      default:
        key('3', "the help");
        for (int i = 0; i < 3; ++i) key('k', "a key in the help");
        break;
    }
  }

  void blink() {
    screen.blinks();
    checkHere("a blink of the cursor");
  }

  void resize(std::mt19937& random) {
    const Size s = SIZES[random() % std::size(SIZES)];
    screen.then([this, s] {
      width = s.width;
      screen.setWindowSize(s.width, s.height);
    });
    checkHere("a new window size");
  }

  void playSession(unsigned seed, const Size& size) {
    std::mt19937 random(seed);
    width = size.width;
    screen.setWindowSize(size.width, size.height);
    checkHere("the start");
    for (int block = 0; block < 8; ++block) randomBlock(random);
    key('0', "leaving");
    key('k', "the key after the farewell");
    try {
      runProgram();
    } catch (const ScriptExhausted&) {
      // Random keys can leave the program somewhere that wants more; every
      // step up to there was checked.
    }
  }

  int checks = 0;
  int width = 0;
  bool failed = false;
};

TEST_F(PartialPresentTest, RandomSessionsLeaveTheWholePictureAtEverySize) {
  int allChecks = 0;
  for (const Size& size : SIZES) {
    const unsigned seed = static_cast<unsigned>(size.width * 7 + size.height);
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " seed " + std::to_string(seed));
    screen.install();
    checks = 0;
    failed = false;
    playSession(seed, size);
    EXPECT_GT(checks, 20) << "the session stopped early";
    allChecks += checks;
    if (failed) return;
  }
  EXPECT_GT(allChecks, 300);
}

// The cost follows the change: what a present sends, in window pixels.
int sentPixels(const HeadlessDisplay& screen) {
  int n = 0;
  for (int i = 0; i < screen.lastPresentRectCount(); ++i) {
    n += screen.lastPresentRect(i).width * screen.lastPresentRect(i).height;
  }
  return n;
}

TEST_F(PartialPresentTest, SmallChangesSendSmallRectangles) {
  constexpr int W = 2560, H = 1920;
  screen.setWindowSize(W, H);
  const int window = W * H;
  int presents = 0;
  // Each step: what the last present sent, in window pixels, at most.
  auto expectSent = [&](const char* what, int atMost, bool whole = false) {
    screen.then([&, what, atMost, whole] {
      ++presents;
      if (whole) {
        EXPECT_EQ(sentPixels(screen), window) << what;
      } else {
        EXPECT_GT(sentPixels(screen), 0) << what;
        EXPECT_LE(sentPixels(screen), atMost) << what;
      }
    });
  };
  expectSent("the menu, the first frame", 0, true);
  screen.key('1');
  expectSent("the settings, a new screen", 0, true);
  screen.blinks();
  // The text screen's 640 x 400 fills the 4:3 window: one cell of 8 x 16
  // is 32 x 76.8 window pixels.
  expectSent("a blink of the cursor", 32 * 77);
  screen.key('a');
  expectSent("a letter typed: its cell and the cursor's next", 2 * 32 * 77);
  screen.keys("\r0\r").key('4');
  expectSent("a new game", 0, true);
  screen.extendedKey(SCAN_RIGHT);
  // The pointer hides over four 16 x 16 tiles and shows on the next one:
  // 48 x 32 frame pixels, at most a few times that with the status line.
  expectSent("a pointer move", 48 * 32 * 16 * 4);
  screen.key(KEY_SPACE);
  expectSent("a mark", window / 100);
  screen.advance(1000);
  // The clock's band of 66 x 7 and its text below: 66 x 8 frame pixels.
  expectSent("a tick of the clock", 72 * 16 * 16);
  screen.then([&] { EXPECT_EQ(presents, 8); }).key(KEY_ESCAPE).key('k').key('0').key('k');
  EXPECT_EQ(runProgram(), 0);
  EXPECT_EQ(presents, 8);
}

}  // namespace
}  // namespace minas
