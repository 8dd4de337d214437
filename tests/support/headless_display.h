// A display back end without a window, for tests, under the program's own
// presenter: keys, the mouse, a close of the window and termination
// signals come from a script, the clock is fixed and moves only when the
// script or a pause says so, presents are counted, and the picture is
// rendered whenever a test asks for it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/screen_calls.h"
#include "platform/input/mouse.h"
#include "platform/input/pad_button.h"
#include "platform/present/display.h"
#include "platform/present/presenter.h"
#include "platform/present/render.h"
#include "platform/present/scaling.h"
#include "platform/screen/screen_narration.h"
#include "platform/system/clock.h"

namespace minas {

// Thrown when the program waits for a key that the script does not hold:
// the test fails there instead of hanging.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HeadlessDisplay final : public DisplayBackEnd, public ClockSource {
 public:
  HeadlessDisplay();
  ~HeadlessDisplay() override;

  // Resets the screen, the surface, the key queue, the script and the
  // close request, and makes this the display (through its presenter) and
  // the clock of the program.
  void install();
  Presenter& presenter() { return *presenter_; }

  // The script, consumed in order while the program waits for keys.
  HeadlessDisplay& keys(std::string_view codes);  // one key per byte
  HeadlessDisplay& key(std::uint8_t code);
  HeadlessDisplay& extendedKey(std::uint8_t scan);  // 0, then `scan`
  // A key of the number row: `typed` as the layout types it, with the digit
  // marked on the key (KeyPress::rowDigit).
  HeadlessDisplay& numberRowKey(std::uint8_t typed, std::uint8_t digit);
  // A press of the pad's button, as the window and the page give it.
  HeadlessDisplay& pad(PadButton button);
  // The mouse at pixel (x, y) of the picture shown when the step is reached.
  HeadlessDisplay& mouseMove(int x, int y);
  HeadlessDisplay& mousePress(MouseButton button, int x, int y);
  HeadlessDisplay& advance(int milliseconds);  // time passes here
  // Time passes and the same wait goes on to the next step: a key after it
  // arrives that late into the wait.
  HeadlessDisplay& passes(int milliseconds);
  // The window's close button.
  HeadlessDisplay& closeWindow();
  // The signal is raised for real; the wait notices it as the window does.
  HeadlessDisplay& signal(int number);
  HeadlessDisplay& then(std::function<void()> step);  // runs when reached
  // The time comes for the cursor's next blink phase: the wait ends there,
  // as the window's does, and the presenter presents the change.
  HeadlessDisplay& blinks();
  bool scriptEmpty() const { return script_.empty(); }

  // Sets the time of day; the steady clock goes on as it was.
  void setTime(int hours, int minutes, int seconds, int hundredths = 0);

  // What the program asked of the display.
  std::int64_t totalDelayMs() const { return totalDelayMs_; }
  int presentCount() const { return presentCount_; }
  const std::string& lastError() const { return lastError_; }
  // Every telling of the screen in words, in order.
  const std::vector<ScreenWords>& told() const { return told_; }

  // The picture as a player would see it now (the cursor in its on phase).
  const Frame& picture();
  bool savePicture(const char* path);

  // A window of this size, updated by every present the way the real
  // window is: only what changed is rendered and scaled; a new size is
  // presented whole. 0 x 0 (the start) keeps none.
  void setWindowSize(int width, int height);
  // Its pixels as 0xRRGGBB, row by row, and what the last present sent.
  const std::vector<std::uint32_t>& windowPicture() const { return window_; }
  int lastPresentRectCount() const { return lastRectCount_; }
  const WindowRect& lastPresentRect(int i) const { return lastRects_[i]; }
  // The same window made from nothing: the whole state rendered and scaled.
  std::vector<std::uint32_t> fullWindowPicture() const;

  std::int64_t nowMs() override { return nowMs_; }
  // Waiting for input runs the script up to a step that ends the wait; a
  // pause lets the time pass.
  void waitForEvents(int timeoutMs, Until until, DisplayEvents& events) override;
  bool show(const ScreenUpdate& update) override;
  Letterbox pictureArea() const override;
  // While the report is up, the steps up to the next key run.
  void showError(std::string_view title, std::string_view message) override;
  void describe(const ScreenWords& words) override { told_.push_back(words); }

  TimeOfDay timeOfDay() override;
  std::int64_t steadyMilliseconds() override { return nowMs_; }

 private:
  struct Step {
    enum Kind { KEY, PAD, ADVANCE, PASS, CLOSE, SIGNAL, CALL, BLINK, MOUSE_MOVE, MOUSE_PRESS } kind;
    int value;  // the key, the time, the signal or the mouse button
    std::function<void()> call;
    int x = 0, y = 0;  // the mouse's place; x is also a key's number-row digit
  };

  HeadlessDisplay& add(Step step);
  // Runs one step; true when the wait ends there.
  bool runStep(Step& step, DisplayEvents& events);

  std::deque<Step> script_;
  std::unique_ptr<Frame> frame_;
  std::vector<std::uint32_t> window_;
  int windowWidth_ = 0, windowHeight_ = 0;
  WindowRect lastRects_[DirtyRegions::MAX_RECTS];
  int lastRectCount_ = 0;
  std::int64_t dayStartMs_ = 0;  // the time of day at nowMs_ == 0
  std::int64_t nowMs_ = 0;
  std::int64_t totalDelayMs_ = 0;
  int presentCount_ = 0;
  std::string lastError_;
  std::vector<ScreenWords> told_;
  bool installed_ = false;
  std::unique_ptr<Presenter> presenter_;  // new at every install
};

}  // namespace minas
