#include "platform/present/presenter.h"

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "platform/console/key_reading.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/present/close_request.h"
#include "platform/screen/screen_description.h"
#include "platform/screen/surface.h"
#include "platform/screen/text_screen.h"
#include "platform/text/cp437.h"
#include "support/headless_test.h"

namespace minas {
namespace {

// A back end that records what the presenter asks of it; time passes only
// in its waits, and each wait runs the next scripted event.
class RecordingBackEnd final : public DisplayBackEnd {
 public:
  explicit RecordingBackEnd(bool renders) : renders_(renders) {}

  std::int64_t nowMs() override { return now; }
  void waitForEvents(int timeoutMs, Until until, DisplayEvents& events) override {
    waits.push_back(timeoutMs);
    untils.push_back(until);
    now += timeoutMs;
    if (!script.empty()) {
      auto next = std::move(script.front());
      script.erase(script.begin());
      next(events);
    }
  }
  bool rendersFrame() const override { return renders_; }
  bool show(const ScreenUpdate& update) override {
    updates.push_back(update);
    return showWorks;
  }
  Letterbox pictureArea() const override { return Letterbox{0, 0, 640, 480}; }
  void hideSystemPointer(bool hidden) override { pointerHidden = hidden; }
  void toggleFullScreen() override { ++fullScreenToggles; }
  void follow(const ScreenHints& hints, const ScreenHints& before) override {
    hinted.push_back(hints);
    hintedBefore.push_back(before);
  }
  bool restsBlink() const override { return rests; }
  bool blinksCursor() const override { return blinking; }
  void showError(std::string_view, std::string_view) override {}

  std::int64_t now = 0;
  std::vector<int> waits;
  std::vector<Until> untils;
  std::vector<ScreenUpdate> updates;
  std::vector<std::function<void(DisplayEvents&)>> script;
  bool showWorks = true;
  bool rests = false;
  bool blinking = true;
  bool pointerHidden = false;
  int fullScreenToggles = 0;
  std::vector<ScreenHints> hinted;
  std::vector<ScreenHints> hintedBefore;  // what each change of the hints was from

 private:
  bool renders_;
};

class PresenterTest : public HeadlessTest {};

// A presenter reads and feeds the state it is handed and no other: what it
// shows comes from it, what arrives goes into it, a close too.
TEST_F(PresenterTest, ShowsAndFeedsOnlyTheStateItIsHanded) {
  auto handed = std::make_unique<ScreenState>();  // 300 KiB: off the stack
  writeAt(handed->screen.text, 1, 1, 7, "otro");
  RecordingBackEnd backEnd(false);
  backEnd.script.push_back([](DisplayEvents& e) {
    e.postEvent(keyEvent(keyCode('a')));
    e.postEvent(closeEvent(0));
  });
  Presenter presenter(*handed, backEnd);
  presenter.waitEvents(100);
  ASSERT_FALSE(backEnd.updates.empty());
  EXPECT_EQ(backEnd.updates[0].text, &handed->screen.text);
  EXPECT_EQ(backEnd.updates[0].text->at(1, 1).ch, 'o');
  EXPECT_EQ(handed->keys.pop(), 'a');
  EXPECT_TRUE(handed->close.requested);
  EXPECT_TRUE(keyQueue().empty()) << "the state in use is not the presenter's";
  EXPECT_FALSE(closeRequested());
  EXPECT_EQ(textScreen().at(1, 1).ch, ' ');
}

// A text-cell back end (a terminal) is handed the cells that changed and
// the screen model, never a rendered picture.
TEST_F(PresenterTest, ACellBackEndGetsTheChangedCellsUnrendered) {
  RecordingBackEnd cells(false);
  Presenter presenter(screenState(), cells);
  presenter.presentIfNeeded();
  ASSERT_EQ(cells.updates.size(), 1u);
  EXPECT_TRUE(cells.updates[0].whole) << "the first picture is sent whole";
  gotoXY(5, 3);
  writeChar('x');
  presenter.presentIfNeeded();
  ASSERT_EQ(cells.updates.size(), 2u);
  const ScreenUpdate& u = cells.updates[1];
  EXPECT_FALSE(u.whole);
  EXPECT_EQ(u.rendered, nullptr);
  EXPECT_EQ(u.text, &textScreen());
  bool written = false;
  for (int i = 0; i < u.textCells.count; ++i) written = written || u.textCells.rects[i].contains(4, 2);
  EXPECT_TRUE(written) << "0-based column and row of the cell written";
  EXPECT_EQ(u.surfacePixels.count, 0);
  presenter.presentIfNeeded();
  EXPECT_EQ(cells.updates.size(), 2u) << "nothing changed, nothing sent";
}

TEST_F(PresenterTest, APixelBackEndGetsTheFrameRendered) {
  RecordingBackEnd pixels(true);
  Presenter presenter(screenState(), pixels);
  openGraphics("SVGA256", 2);
  presenter.presentIfNeeded();
  putPixel(100, 200, 9);
  presenter.presentIfNeeded();
  ASSERT_EQ(pixels.updates.size(), 2u);
  const ScreenUpdate& u = pixels.updates[1];
  ASSERT_NE(u.rendered, nullptr);
  EXPECT_EQ(u.rendered->index[200][100], 9);
  EXPECT_TRUE(u.surfaceOpen);
  ASSERT_GE(u.surfacePixels.count, 1);
  EXPECT_TRUE(u.surfacePixels.rects[0].contains(100, 200));
  EXPECT_TRUE(u.frame.rects[0].contains(100, 200));
}

// An expose, a resize, a present that failed, a new picture height: the
// next update is whole.
TEST_F(PresenterTest, WholeAfterARedrawAFailedShowAndANewHeight) {
  RecordingBackEnd backEnd(true);
  Presenter presenter(screenState(), backEnd);
  presenter.presentIfNeeded();
  presenter.redrawAll();
  presenter.presentIfNeeded();
  backEnd.showWorks = false;
  writeChar('a');
  presenter.presentIfNeeded();
  backEnd.showWorks = true;
  presenter.presentIfNeeded();
  openGraphics("SVGA256", 2);
  graphicsSurface().dirty = DirtyRegions::none();
  textScreen().dirty = DirtyRegions::none();
  presenter.presentIfNeeded();
  ASSERT_EQ(backEnd.updates.size(), 5u);
  for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_TRUE(backEnd.updates[i].whole) << "update " << i;
  EXPECT_FALSE(backEnd.updates[2].whole) << "the one that failed was partial";
}

// While a cursor shows on the text screen no wait outlasts its next blink,
// and the blink presents the cursor's cell; over the open surface the wait
// takes its whole time.
TEST_F(PresenterTest, WaitsEndAtTheCursorsBlink) {
  RecordingBackEnd backEnd(false);
  Presenter presenter(screenState(), backEnd);
  presenter.pause(1000);
  EXPECT_EQ(backEnd.waits, (std::vector<int>{267, 267, 267, 199}));
  EXPECT_EQ(backEnd.now, 1000);
  EXPECT_FALSE(presenter.cursorOn()) << "three blinks";
  const std::size_t before = backEnd.updates.size();
  EXPECT_EQ(before, 4u) << "the first picture and the cursor's cell after each blink";
  openGraphics("SVGA256", 2);
  backEnd.waits.clear();
  presenter.pause(1000);
  EXPECT_EQ(backEnd.waits, (std::vector<int>{1000}));
}

// Where the back end rests the blink, a cursor left alone stops blinking
// once it is lit, and the waits take their whole time; a key lights it for
// a whole phase and the blink goes on.
TEST_F(PresenterTest, ACursorLeftAloneRestsLitWhereTheBackEndAsks) {
  RecordingBackEnd backEnd(false);
  backEnd.rests = true;
  Presenter presenter(screenState(), backEnd);
  presenter.pause(12000);
  // 37 blinks leave it dark before the rest; the 38th lights it.
  ASSERT_EQ(backEnd.waits.size(), 39u);
  EXPECT_EQ(backEnd.waits.back(), 12000 - 38 * 267);
  EXPECT_TRUE(presenter.cursorOn());
  const std::size_t shown = backEnd.updates.size();
  presenter.pause(60000);
  EXPECT_EQ(backEnd.waits.back(), 60000) << "no wake for a resting cursor";
  EXPECT_EQ(backEnd.updates.size(), shown);

  backEnd.script.push_back([](DisplayEvents& e) { e.postEvent(keyEvent(keyCode('a'))); });
  presenter.waitEvents(5000);
  EXPECT_EQ(readKey(), 'a');
  backEnd.waits.clear();
  presenter.pause(300);
  EXPECT_EQ(backEnd.waits, (std::vector<int>{267, 33})) << "the key started a new phase";
  EXPECT_FALSE(presenter.cursorOn());
}

// Where the player asked for no motion the cursor is lit and stays so,
// through keys too, and no wait is cut short for a blink.
TEST_F(PresenterTest, ACursorStaysLitWhereTheBackEndDoesNotBlink) {
  RecordingBackEnd backEnd(false);
  backEnd.blinking = false;
  Presenter presenter(screenState(), backEnd);
  presenter.pause(5000);
  EXPECT_EQ(backEnd.waits, (std::vector<int>{5000}));
  EXPECT_TRUE(presenter.cursorOn());
  backEnd.script.push_back([](DisplayEvents& e) { e.postEvent(keyEvent(keyCode('a'))); });
  presenter.waitEvents(5000);
  EXPECT_EQ(readKey(), 'a');
  backEnd.waits.clear();
  presenter.pause(1000);
  EXPECT_EQ(backEnd.waits, (std::vector<int>{1000}));
  EXPECT_TRUE(presenter.cursorOn());
}

TEST_F(PresenterTest, AWaitForInputEndsWithAKeyAPauseOnlyWithAClose) {
  RecordingBackEnd backEnd(true);
  Presenter presenter(screenState(), backEnd);
  openGraphics("SVGA256", 2);
  backEnd.script.push_back([](DisplayEvents& e) { e.postEvent(keyEvent(keyCode('a'))); });
  presenter.pause(500);
  EXPECT_EQ(backEnd.now, 500) << "a key does not end a pause";
  EXPECT_EQ(readKey(), 'a');
  backEnd.script.push_back([](DisplayEvents& e) { e.postEvent(closeEvent(0)); });
  presenter.pause(500);
  EXPECT_EQ(backEnd.now, 1000) << "the close came in the first wait";
  EXPECT_EQ(backEnd.untils, (std::vector<DisplayBackEnd::Until>(2, DisplayBackEnd::Until::TIME)));
  presenter.waitEvents(0);
  EXPECT_EQ(backEnd.waits.size(), 2u) << "no wait once the time is up";
}

// Over the game's own pointer the system's hides; it shows again when the
// mouse leaves, and when the surface closes under a mouse that stays.
TEST_F(PresenterTest, TheSystemPointerHidesOverTheGamesOwn) {
  RecordingBackEnd backEnd(true);
  Presenter presenter(screenState(), backEnd);
  openGraphics("SVGA256", 2);
  setOwnPointerArea(DirtyRect{100, 100, 200, 200});
  presenter.presentIfNeeded();
  presenter.postEvent(mouseMoveEvent(150, 150));
  EXPECT_TRUE(backEnd.pointerHidden);
  presenter.postEvent(mouseMoveEvent(250, 150));
  EXPECT_FALSE(backEnd.pointerHidden);
  presenter.postEvent(mousePressEvent(MouseButton::LEFT, 120, 120));
  EXPECT_TRUE(backEnd.pointerHidden);
  presenter.postEvent(inputEvent(InputEvent::MOUSE_LEAVE));
  EXPECT_FALSE(backEnd.pointerHidden);
  presenter.postEvent(mouseMoveEvent(150, 150));
  closeGraphics();
  presenter.presentIfNeeded();
  EXPECT_FALSE(backEnd.pointerHidden) << "the text screen has no pointer of the game's";
}

// Full screen and a close are events of their own, not keys: full screen
// is the back end's to toggle and sends the picture whole; a close carries
// its signal; neither queues a key.
TEST_F(PresenterTest, FullScreenAndACloseArePostedNotKeyed) {
  RecordingBackEnd backEnd(true);
  Presenter presenter(screenState(), backEnd);
  presenter.presentIfNeeded();
  presenter.postEvent(inputEvent(InputEvent::FULL_SCREEN));
  EXPECT_EQ(backEnd.fullScreenToggles, 1);
  presenter.presentIfNeeded();
  ASSERT_EQ(backEnd.updates.size(), 2u);
  EXPECT_TRUE(backEnd.updates[1].whole);
  EXPECT_FALSE(closeRequested());
  presenter.postEvent(closeEvent(SIGTERM));
  EXPECT_TRUE(closeRequested());
  EXPECT_EQ(closeExitCode(), 128 + SIGTERM);
  EXPECT_TRUE(keyQueue().empty());
}

// A termination signal that wakes the wait of a back end that knows
// nothing of signals is a close request with its signal.
TEST_F(PresenterTest, ASignalDuringAnyBackEndsWaitIsACloseWithIt) {
  RecordingBackEnd backEnd(false);
  Presenter presenter(screenState(), backEnd);
  backEnd.script.push_back([](DisplayEvents&) { std::raise(SIGTERM); });
  presenter.pause(500);
  EXPECT_TRUE(closeRequested());
  EXPECT_EQ(closeExitCode(), 128 + SIGTERM);
  EXPECT_EQ(backEnd.waits.size(), 1u) << "the pause ends at the close";
}

// The page's hints reach the back end before a wait, once each time they
// change.
TEST_F(PresenterTest, HintsAreGivenBeforeAWaitWhenTheyChange) {
  RecordingBackEnd backEnd(true);
  Presenter presenter(screenState(), backEnd);
  presenter.pause(10);
  EXPECT_TRUE(backEnd.hinted.empty()) << "nothing followed, no line read: as the page starts";
  const PictureArea area{10, 20, 30, 40};
  followArea(area);
  presenter.pause(10);
  presenter.pause(10);
  ASSERT_EQ(backEnd.hinted.size(), 1u);
  EXPECT_EQ(backEnd.hinted[0].followed, area);
  followArea(PictureArea{});
  presenter.pause(10);
  ASSERT_EQ(backEnd.hinted.size(), 2u);
  EXPECT_EQ(backEnd.hinted[1].followed, PictureArea{});
  EXPECT_EQ(backEnd.hintedBefore[0].followed, PictureArea{});
  EXPECT_EQ(backEnd.hintedBefore[1].followed, area) << "the change is from the hints last given";
  offerOption(ScreenOption{9, 26, 3});
  presenter.pause(10);
  ASSERT_EQ(backEnd.hinted.size(), 3u);
  ASSERT_EQ(backEnd.hinted[2].options.count, 1);
  EXPECT_EQ(backEnd.hinted[2].options.options[0], (ScreenOption{9, 26, 3}));
}

// An option's text reaches the page as the screen shows it, read when the
// hints are given: cut at the screen's edge, and given again when it
// changes under the same option.
TEST_F(PresenterTest, HintsCarryTheOptionsTextsAsTheScreenShowsThem) {
  RecordingBackEnd backEnd(true);
  Presenter presenter(screenState(), backEnd);
  writeAt(26, 9, 10, "1.- Unoé"_cp);
  writeAt(75, 12, 10, "2.- Dos"_cp);
  offerOption(ScreenOption{9, 26, 8});
  offerOption(ScreenOption{12, 75, 7});
  presenter.pause(10);
  ASSERT_EQ(backEnd.hinted.size(), 1u);
  EXPECT_EQ(backEnd.hinted[0].optionTexts[0].view(), "1.- Unoé"_cp);
  EXPECT_EQ(backEnd.hinted[0].optionTexts[1].view(), "2.- Do"_cp) << "the screen ends at column 80";
  EXPECT_EQ(backEnd.hinted[0].optionTexts[2].view(), "");
  writeAt(26, 9, 10, "1.- Una"_cp);
  presenter.pause(10);
  ASSERT_EQ(backEnd.hinted.size(), 2u);
  EXPECT_EQ(backEnd.hinted[1].optionTexts[0].view(), "1.- Unaé"_cp);
}

}  // namespace
}  // namespace minas
