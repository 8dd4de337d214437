#include "platform/terminal/terminal_display.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/close_request.h"
#include "platform/cp437.h"
#include "platform/presenter.h"
#include "platform/signals.h"
#include "platform/surface_grid.h"
#include "platform/surface_texts.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/input_parser.h"
#include "platform/terminal/terminal_canvas.h"
#include "platform/terminal/terminal_graphics.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/text_board.h"
#include "platform/terminal/text_writer.h"
#include "platform/terminal/tmux_passthrough.h"
#include "platform/text_screen.h"

namespace minas {

namespace {

constexpr int INPUT_FD = 0;
constexpr int OUTPUT_FD = 1;
// The smallest terminal the game plays in: every screen uses rows 1 to 24.
constexpr int MIN_COLUMNS = 80;
constexpr int MIN_ROWS = 24;
// Short enough for the narrowest terminal.
constexpr std::string_view TOO_SMALL[] = {"minas necesita 80 x 24."_cp, "Agranda el terminal."_cp};

class TerminalBackEnd final : public DisplayBackEnd, private TerminalInputSink {
 public:
  TerminalBackEnd() {
    readSize();
    depth_ = colorDepthOf(std::getenv("TERM"), std::getenv("COLORTERM"));
  }
  ~TerminalBackEnd() override { shutDown(); }

  // The keys typed while the terminal answered wait for the presenter.
  void start(DisplayEvents& events) {
    events_ = &events;
    const bool inTmux = std::getenv("TMUX") != nullptr;
    const TerminalCapabilities capabilities =
        queryCapabilities(INPUT_FD, OUTPUT_FD, inTmux ? TMUX_QUERY : TERMINAL_QUERY, parser_, *this);
    graphics_.choose(capabilities, inTmux, size_);
    inTmux_ = inTmux;
    placePane();
    parser_.setPixelMouse(graphics_.pixelMouse());
    if (graphics_.pixelMouse()) writeToTerminal(OUTPUT_FD, "\x1b[?1016h", 8);
    if (capabilities.keyboardProtocol && !inTmux) useKeyboardProtocol();
  }

  void shutDown() override { giveBackTerminal(); }

  std::int64_t nowMs() override { return getSteadyMilliseconds(); }

  void waitForEvents(int timeoutMs, Until, DisplayEvents& events) override {
    events_ = &events;
    drainInput();
    const std::int64_t escapeDeadline = parser_.deadline();
    if (escapeDeadline >= 0) {
      const std::int64_t untilEscape = escapeDeadline - nowMs();
      if (untilEscape < timeoutMs) timeoutMs = untilEscape < 0 ? 0 : static_cast<int>(untilEscape);
    }
    pollfd fds[2] = {{INPUT_FD, POLLIN, 0}, {terminalWakeFd(), POLLIN, 0}};
    const int ready = poll(fds, 2, timeoutMs);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) readInput();
    if (takeRedrawRequest()) {
      readSize();
      placePane();
      shown_.known = false;
      // What the terminal kept of the picture lies wherever its new size put it.
      pictureStale_ = true;
      events.redrawAll();
    }
    drainInput();
    if (const int sig = takeTerminationSignal()) reportCloseRequest(sig);
  }

  bool rendersFrame() const override { return graphics_.active(); }

  bool show(const ScreenUpdate& update) override {
    std::string out;
    if (size_.columns < MIN_COLUMNS || size_.rows < MIN_ROWS) {
      showTooSmall(out);
    } else if (update.surfaceOpen && graphics_.active()) {
      if (showingText_ || tooSmall_ || pictureStale_) {
        graphics_.clear(out);
        out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
        shown_.known = false;
        graphics_.resize(size_);
        pictureStale_ = false;
      }
      graphics_.show(update, out);
      showingText_ = false;
    } else {
      if (!showingText_) {
        graphics_.clear(out);
        shown_.known = false;
      }
      showingText_ = true;
      showText(update, out);
    }
    tooSmall_ = size_.columns < MIN_COLUMNS || size_.rows < MIN_ROWS;
    surfaceOpen_ = update.surfaceOpen;
    return writeToTerminal(OUTPUT_FD, out.data(), out.size());
  }

  Letterbox pictureArea() const override {
    if (surfaceOpen_ && graphics_.active()) return graphics_.pictureArea();
    return Letterbox{0, 0, SURFACE_WIDTH, surfaceOpen_ ? SURFACE_HEIGHT : TEXT_PIXEL_HEIGHT};
  }

  // The report went to standard error already; on the terminal it fell on
  // the game's screen, which goes with the terminal given back, so it is
  // shown again on the terminal's own, where it stays.
  void showError(std::string_view, std::string_view message) override {
    giveBackTerminal();
    if (isatty(STDERR_FILENO)) {
      std::fprintf(stderr, "minas: %.*s\n", static_cast<int>(message.size()), message.data());
    }
  }

 private:
  void readSize() {
    TerminalSize size;
    if (!readTerminalSize(OUTPUT_FD, size)) return;
    size_ = size;
    graphics_.resize(size);
  }

  // A resize may move the pane on the terminal around tmux.
  void placePane() {
    int column = 0, row = 0;
    if (inTmux_ && graphics_.active() && tmuxPaneOrigin(column, row)) graphics_.setPaneOrigin(column, row);
  }

  void showTooSmall(std::string& out) {
    if (!tooSmall_) shown_.known = false;
    TerminalCanvas& c = canvas_;
    for (auto& row : c.cells) {
      for (TerminalCell& cell : row) cell = TerminalCell{};
    }
    for (int row = 0; row < 2; ++row) {
      int column = 0;
      for (char ch : TOO_SMALL[row]) c.cells[row][column++].ch = CP437_TO_UNICODE[static_cast<unsigned char>(ch)];
    }
    c.rows = 2;
    c.cursor = CursorShape::HIDDEN;
    DirtyRegions all;
    writeCanvas(c, all, shown_, out);
  }

  void showText(const ScreenUpdate& update, std::string& out) {
    DirtyRegions regions = update.textCells;
    if (tooSmall_ || !shown_.known) markWhole(regions);
    canvas_.rows = size_.rows < CANVAS_ROWS ? size_.rows : CANVAS_ROWS;
    if (update.surfaceOpen) {
      // The board as text: drawn whole on the canvas; only what changed goes out.
      drawTextBoard(SurfaceRecords{update.surface, &surfaceGrid(), &surfaceTexts(), update.text}, depth_, canvas_);
      markWhole(regions);
    } else {
      drawTextScreen(*update.text, regions, canvas_);
    }
    writeCanvas(canvas_, regions, shown_, out);
  }

  void readInput() {
    char bytes[4096];
    const ssize_t n = ::read(INPUT_FD, bytes, sizeof bytes);
    if (n > 0) {
      parser_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), nowMs());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal is gone (a dropped SSH session): as its close.
      reportCloseRequest(SIGHUP);
    }
  }

  void drainInput() {
    TerminalInput input;
    while (parser_.next(input, nowMs())) take(input);
  }

  // Mouse positions in the units of pictureArea().
  void take(const TerminalInput& input) override {
    if (events_ == nullptr) return;
    if (input.kind == TerminalInput::KEY) {
      events_->keyPressed(input.key);
      return;
    }
    if (input.kind == TerminalInput::SIGNAL) {
      // To the foreground process group, as the tty sends it.
      kill(0, input.signal);
      return;
    }
    if (input.kind != TerminalInput::MOUSE_MOVE && input.kind != TerminalInput::MOUSE_PRESS) return;
    int x = 0, y = 0;
    if (!mousePosition(input, x, y)) return;
    if (input.kind == TerminalInput::MOUSE_MOVE) events_->mouseMoved(x, y);
    else events_->mousePressed(input.button, x, y);
  }

  bool mousePosition(const TerminalInput& input, int& x, int& y) const {
    if (surfaceOpen_ && graphics_.active()) return graphics_.mousePosition(input, x, y);
    if (!surfaceOpen_) {
      // The middle of the text cell's glyph.
      x = input.x * TEXT_GLYPH_WIDTH + TEXT_GLYPH_WIDTH / 2;
      y = input.y * TEXT_GLYPH_HEIGHT + TEXT_GLYPH_HEIGHT / 2;
      return input.x < TEXT_COLUMNS && input.y < TEXT_ROWS;
    }
    return textBoardPixel(surfaceGrid(), input.x, input.y, x, y);
  }

  TerminalInputParser parser_;
  TerminalGraphics graphics_;
  TerminalCanvas canvas_;
  ShownCanvas shown_;
  TerminalSize size_{MIN_COLUMNS, MIN_ROWS, 0, 0};
  ColorDepth depth_ = ColorDepth::SIXTEEN;
  DisplayEvents* events_ = nullptr;
  bool surfaceOpen_ = false;
  bool showingText_ = true;
  bool tooSmall_ = false;
  bool pictureStale_ = false;
  bool inTmux_ = false;
};

}  // namespace

bool onTerminal() { return isatty(INPUT_FD) && isatty(OUTPUT_FD); }

std::unique_ptr<Display> openTerminalDisplay() {
  if (!onTerminal() || !takeTerminal(INPUT_FD, OUTPUT_FD)) {
    std::fputs("minas: cannot play in the terminal: standard input and output are not a terminal.\n", stderr);
    return nullptr;
  }
  watchTerminationSignals();
  auto backEnd = std::make_unique<TerminalBackEnd>();
  TerminalBackEnd& terminal = *backEnd;
  auto presenter = std::make_unique<Presenter>(std::move(backEnd));
  terminal.start(*presenter);
  return presenter;
}

}  // namespace minas
