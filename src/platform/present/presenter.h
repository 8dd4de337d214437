// The one display of the program, over any back end (the window, the page,
// a terminal, the tests' display): it owns the cursor's blink and its
// timing, the waits and their deadlines, what to present and when (the
// dirty regions of the text screen and the surface, the whole picture
// after an expose, a resize or full screen), rendering the native frame
// for back ends that show pixels, and when the system's pointer is hidden.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/present/display.h"
#include "platform/present/render.h"
#include "platform/screen/screen_narration.h"

namespace minas {

// The PC cursor blinked about twice a second.
inline constexpr std::int64_t BLINK_MS = 267;
// Where the back end rests the blink: how long without a key or a press
// the cursor blinks, as desktop text fields do, before it stays lit.
inline constexpr std::int64_t BLINK_REST_MS = 10000;

class Presenter final : public Display, public DisplayEvents {
 public:
  explicit Presenter(DisplayBackEnd& backEnd);
  explicit Presenter(std::unique_ptr<DisplayBackEnd> backEnd);

  void waitEvents(int timeoutMs) override;
  void pause(int ms) override;
  void showError(std::string_view title, std::string_view message) override;
  void shutDown() override;
  bool leaveScreenBehind() override;

  // Every source's events, handled as they arrive.
  void postEvent(const InputEvent& event) override;
  // Everything is to be sent again.
  void redrawAll() { redraw_ = true; }

  // Sends what changed, if anything did.
  void presentIfNeeded();
  bool cursorOn() const { return cursorOn_; }
  std::int64_t nextBlinkMs() const { return nextBlink_; }
  // The size of the picture last presented: 640 x 480 with the surface
  // open, else 640 x 400.
  int pictureWidth() const { return SURFACE_WIDTH; }
  int pictureHeight() const { return surfaceShown_ ? SURFACE_HEIGHT : TEXT_PIXEL_HEIGHT; }

 private:
  void waitUntil(std::int64_t deadline, DisplayBackEnd::Until until);
  void keyPressed(const KeyPress& press);
  void mouseMoved(int x, int y);
  void mousePressed(MouseButton button, int x, int y);
  void mouseLeft();
  void toggleFullScreen();
  bool blinking() const;
  // The cursor stays lit: the back end rests the blink and no input came
  // for BLINK_REST_MS.
  bool blinkResting(std::int64_t now) const;
  void updateBlink();
  void noteInput();
  // Notes the mouse at (x, y) and gives the picture pixel under it.
  bool mouseAt(int x, int y, int& px, int& py);
  // The picture pixel under the mouse; false off the picture.
  bool pixelUnderMouse(int& x, int& y) const;
  void updateSystemPointer();
  // Tells the back end the screen in words, if anything of it changed.
  void tellScreen();
  // Gives the back end the hints, if they changed.
  void followHints();

  std::unique_ptr<DisplayBackEnd> owned_;
  DisplayBackEnd& backEnd_;
  std::unique_ptr<Frame> frame_;
  std::int64_t nextBlink_;
  std::int64_t lastInput_;  // the time of the last key or press
  bool cursorOn_ = true;
  bool redraw_ = true;
  bool surfaceShown_ = false;
  bool rendered_ = false;  // the frame was rendered at the last present
  bool mouseInside_ = false;
  int mouseX_ = 0, mouseY_ = 0;  // the mouse's last position, in the back end's units
  bool pointerHidden_ = false;
  ScreenNarrator narrator_;
  bool tellDue_ = true;       // something was presented since the screen was last told
  unsigned toldScreens_ = 0;  // describedScreens() when the screen was last told
  ScreenHints hints_;         // as last given
};

}  // namespace minas
