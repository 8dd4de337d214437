// The game in its real window, played with SDL's virtual game controller:
// the window reads it as it reads a pad plugged in. A test program, never
// the game: the pad is attached here, after the window opened, and its
// buttons are set from a script each time the game waits for input with
// none queued, so that every step comes when the game is ready for it.
//
//   pad_player STEPS SYNC_DIR
//
// One step a line (# comments):
//   press BUTTON         down, then up at the next wait
//   hold BUTTON MS       down for MS of the window's clock, then up; prints
//                        "held BUTTON MS: N presses", the presses the game
//                        took meanwhile (the first and its repeats)
//   stick X Y            the left stick's axes (-32768 to 32767)
//   expect COLUMN ROW TEXT
//                        the text screen holds TEXT (UTF-8) there, or the
//                        run fails
//   replug               the pad pulled out and plugged in again, each
//                        once the window has seen it
//   shot NAME            writes SYNC_DIR/NAME.ready and waits, the window
//                        live, for SYNC_DIR/NAME.done (the script's
//                        screenshot)
// BUTTON is one of a b x y back start up down left right.
// Exits with the game's code; 1 when a step fails or the pad cannot be had.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/mark_icon.h"
#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/present/display.h"
#include "platform/present/presenter.h"
#include "platform/screen/text_screen.h"
#include "platform/sdl/window_display.h"
#include "platform/text/cp437.h"
#include "shell/farewell_screen.h"
#include "shell/program.h"

namespace {

struct Step {
  std::string verb, name, text;
  int a = 0, b = 0;
};

int buttonNumber(const std::string& name) {
  static const struct {
    const char* name;
    SDL_GameControllerButton button;
  } BUTTONS[] = {
      {"a", SDL_CONTROLLER_BUTTON_A},
      {"b", SDL_CONTROLLER_BUTTON_B},
      {"x", SDL_CONTROLLER_BUTTON_X},
      {"y", SDL_CONTROLLER_BUTTON_Y},
      {"back", SDL_CONTROLLER_BUTTON_BACK},
      {"start", SDL_CONTROLLER_BUTTON_START},
      {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
      {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
  };
  for (const auto& b : BUTTONS) {
    if (name == b.name) return b.button;
  }
  return -1;
}

std::string toCp437(const std::string& utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t length = 0;
    out += static_cast<char>(minas::unicodeToCp437(minas::decodeUtf8(utf8, pos, length)));
    pos += length;
  }
  return out;
}

bool readSteps(const char* path, std::vector<Step>& steps) {
  std::ifstream file(path);
  if (!file) return false;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    Step step;
    in >> step.verb;
    if (step.verb == "press" || step.verb == "hold") {
      in >> step.name >> step.a;
      if (buttonNumber(step.name) < 0) return false;
    } else if (step.verb == "stick" || step.verb == "expect") {
      in >> step.a >> step.b;
      if (step.verb == "expect") {
        std::getline(in >> std::ws, step.text);
        step.text = toCp437(step.text);
      }
    } else if (step.verb == "shot") {
      in >> step.name;
    } else if (step.verb == "replug") {
    } else {
      return false;
    }
    if (!in && !in.eof()) return false;
    steps.push_back(step);
  }
  return true;
}

// SDL's virtual game controller, every button and axis of the standard
// pad, plugged in, once the window has opened it as a controller of its
// own, as it does a pad plugged in (only a press after that is the
// player's); nullptr when SDL gives none or the window does not open it
// within 5 s.
SDL_Joystick* plugPad(minas::Display& window) {
  SDL_VirtualJoystickDesc desc;
  std::memset(&desc, 0, sizeof desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "minas test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* pad = index < 0 ? nullptr : SDL_JoystickOpen(index);
  if (pad == nullptr) {
    std::fprintf(stderr, "pad_player: no virtual pad: %s\n", SDL_GetError());
    return nullptr;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
  for (Uint64 end = SDL_GetTicks64() + 5000; SDL_GameControllerFromInstanceID(id) == nullptr; window.pause(10)) {
    if (SDL_GetTicks64() > end) {
      std::fprintf(stderr, "pad_player: the window did not open the pad within 5 s\n");
      return nullptr;
    }
  }
  return pad;
}

// Pulls the pad out, and waits until the window has closed it.
bool unplugPad(minas::Display& window, SDL_Joystick* pad) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
  SDL_JoystickClose(pad);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  for (Uint64 end = SDL_GetTicks64() + 5000; SDL_GameControllerFromInstanceID(id) != nullptr; window.pause(10)) {
    if (SDL_GetTicks64() > end) return false;
  }
  return true;
}

[[noreturn]] void failStep(const Step& step, const std::string& why) {
  std::fprintf(stderr, "pad_player: step '%s %s' failed: %s\n", step.verb.c_str(), step.name.c_str(), why.c_str());
  minas::endProgram(1);
}

// The window's display, with the pad's script run in its waits.
class PadScript final : public minas::Display {
 public:
  PadScript(std::unique_ptr<minas::Display> window, SDL_Joystick* pad, std::vector<Step> steps, std::string sync)
      : window_(std::move(window)), pad_(pad), steps_(std::move(steps)), sync_(std::move(sync)) {}

  void waitEvents(int timeoutMs) override {
    if (!waiting()) return window_->waitEvents(timeoutMs);
    if (down_ >= 0 && SDL_GetTicks64() < holdEnd_) {
      window_->waitEvents(static_cast<int>(holdEnd_ - SDL_GetTicks64()));
      if (!waiting()) ++presses_;
      return;
    }
    if (down_ >= 0) letGo();
    if (next_ == steps_.size()) return window_->waitEvents(timeoutMs);
    run(steps_[next_++]);
  }
  void pause(int ms) override { window_->pause(ms); }
  void showError(std::string_view title, std::string_view message) override { window_->showError(title, message); }
  void shutDown() override { window_->shutDown(); }
  bool leaveScreenBehind() override { return window_->leaveScreenBehind(); }

  bool finished() const { return next_ == steps_.size(); }

 private:
  static bool waiting() { return minas::keyQueue().empty() && minas::mouseQueue().empty(); }

  // The window reads the pad once in a short wait: the release is seen.
  void letGo() {
    SDL_JoystickSetVirtualButton(pad_, down_, 0);
    window_->waitEvents(30);
    if (holding_) std::printf("held %s %d: %d presses\n", holdName_.c_str(), holdMs_, presses_);
    std::fflush(stdout);
    down_ = -1;
    holding_ = false;
  }

  void run(const Step& step) {
    if (step.verb == "press" || step.verb == "hold") {
      down_ = buttonNumber(step.name);
      holding_ = step.verb == "hold";
      holdEnd_ = SDL_GetTicks64() + static_cast<Uint64>(holding_ ? step.a : 0);
      holdName_ = step.name;
      holdMs_ = step.a;
      presses_ = 0;
      SDL_JoystickSetVirtualButton(pad_, down_, 1);
      window_->waitEvents(holding_ ? step.a : 1000);
      if (!waiting()) ++presses_;
    } else if (step.verb == "stick") {
      SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(step.a));
      SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(step.b));
      window_->waitEvents(1000);
    } else if (step.verb == "expect") {
      const minas::TextScreen& s = minas::textScreen();
      std::string shown;
      for (std::size_t i = 0; i < step.text.size() && step.a + static_cast<int>(i) <= minas::TEXT_COLUMNS; ++i) {
        shown += static_cast<char>(s.at(step.a + static_cast<int>(i), step.b).ch);
      }
      if (shown != step.text) failStep(step, "the screen holds '" + shown + "' there");
    } else if (step.verb == "replug") {
      if (!unplugPad(*window_, pad_)) failStep(step, "the window did not close the pad pulled out");
      pad_ = plugPad(*window_);
      if (pad_ == nullptr) failStep(step, "the pad plugged in again was not opened");
    } else if (step.verb == "shot") {
      const std::string ready = sync_ + "/" + step.name + ".ready", done = sync_ + "/" + step.name + ".done";
      std::fclose(std::fopen(ready.c_str(), "w"));
      for (Uint64 end = SDL_GetTicks64() + 20000; std::fopen(done.c_str(), "r") == nullptr;) {
        if (SDL_GetTicks64() > end) failStep(step, "no screenshot within 20 s");
        window_->pause(50);
      }
    }
  }

  std::unique_ptr<minas::Display> window_;
  SDL_Joystick* pad_;
  std::vector<Step> steps_;
  std::string sync_;
  std::size_t next_ = 0;
  int down_ = -1;  // the button held down, -1 for none
  bool holding_ = false;
  Uint64 holdEnd_ = 0;
  std::string holdName_;
  int holdMs_ = 0;
  int presses_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s STEPS SYNC_DIR\n", argv[0]);
    return 2;
  }
  std::vector<Step> steps;
  if (!readSteps(argv[1], steps)) {
    std::fprintf(stderr, "pad_player: cannot read the steps in %s\n", argv[1]);
    return 2;
  }
  const minas::WindowIcon icon = minas::markIcon();
  auto backEnd = minas::openWindowDisplay(&icon);
  if (!backEnd) return 1;
  auto window = std::make_unique<minas::Presenter>(minas::screenState(), std::move(backEnd));
  SDL_Joystick* pad = plugPad(*window);
  if (pad == nullptr) return 1;
  PadScript script(std::move(window), pad, std::move(steps), argv[2]);
  minas::setDisplay(&script);
  const int code = minas::runProgram();
  minas::waitAfterFarewell();
  const bool finished = script.finished();
  script.shutDown();
  minas::setDisplay(nullptr);
  if (!finished) {
    std::fprintf(stderr, "pad_player: the game ended before the last step\n");
    return 1;
  }
  return code;
}
