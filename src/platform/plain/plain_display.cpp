#include "platform/plain/plain_display.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/plain/line_fitting.h"
#include "platform/plain/plain_commands.h"
#include "platform/screen/screen_narration.h"
#include "platform/system/clock.h"

namespace minas {

namespace {

constexpr int INPUT_FD = 0;
constexpr int OUTPUT_FD = 1;
constexpr std::string_view NOTHING_CHANGED = "nada cambia\n";

class PlainBackEnd final : public DisplayBackEnd {
 public:
  std::int64_t nowMs() override { return getSteadyMilliseconds(); }

  // A line is taken only while the game waits for input with nothing
  // queued, so it is read as the screen that awaits it.
  void waitForEvents(int timeoutMs, Until until, DisplayEvents& events) override {
    // The game waits for input again with all of the line's keys taken:
    // a line that changed nothing gets a word all the same.
    if (until == Until::INPUT && unanswered_) {
      unanswered_ = false;
      out(NOTHING_CHANGED);
    }
    if (until == Until::INPUT && takeLine(events)) return;
    // A pause reads nothing: input that ends during an animation ends the
    // game only once it waits for the next line.
    if (until == Until::INPUT && !ended_) {
      pollfd fd{INPUT_FD, POLLIN, 0};
      if (poll(&fd, 1, timeoutMs) > 0) readInput(events);
    } else if (timeoutMs > 0) {
      poll(nullptr, 0, timeoutMs);
    }
    if (until == Until::INPUT) takeLine(events);
  }

  bool rendersFrame() const override { return false; }
  bool show(const ScreenUpdate&) override { return true; }
  Letterbox pictureArea() const override { return Letterbox{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT}; }

  void describe(const ScreenWords& words) override {
    unanswered_ = false;
    if (!started_) {
      started_ = true;
      out(std::string(PLAIN_MODE_HELP) + "\n");
    }
    if (words.board && !words_.board) out(std::string(PLAIN_BOARD_HELP) + "\n");
    words_ = words;
    out(words.news);
  }

  // What the game left on the screen has been told already: it ends with
  // no key, as the terminal does.
  bool leaveScreenBehind(const TextScreen&) override { return true; }

  // Told among the player's lines, which is where a reader follows the
  // game; stderr has had the report already.
  void showError(std::string_view title, std::string_view message) override {
    out(std::string(title) + ": " + std::string(message) + "\n");
  }

 private:
  // Every line fits the narrowest terminal.
  static void out(std::string_view lines) {
    const std::string fitted = fitLines(lines);
    std::string_view text = fitted;
    while (!text.empty()) {
      const ssize_t n = ::write(OUTPUT_FD, text.data(), text.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void readInput(DisplayEvents& events) {
    char bytes[4096];
    const ssize_t n = ::read(INPUT_FD, bytes, sizeof bytes);
    if (n > 0) {
      // A read may stop in the middle of a line; the piece stays here until its line feed arrives.
      pending_.append(bytes, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The input is over: as a close of the window.
      ended_ = true;
      events.postEvent(closeEvent(0));
    }
  }

  bool takeLine(DisplayEvents& events) {
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos) return false;
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const PlainKeys keys = plainKeys(line, words_);
    if (keys.review) out(words_.whole);
    if (!keys.answer.empty()) {
      out(keys.answer);
      out("\n");
    }
    for (int i = 0; i < keys.count; ++i) events.postEvent(keyEvent(keys.keys[i]));
    unanswered_ = keys.count > 0;
    return true;
  }

  ScreenWords words_;
  std::string pending_;
  bool ended_ = false;
  bool started_ = false;     // the mode's help was written
  bool unanswered_ = false;  // the keys of the last line told nothing yet
};

}  // namespace

std::unique_ptr<DisplayBackEnd> openPlainDisplay() { return std::make_unique<PlainBackEnd>(); }

}  // namespace minas
