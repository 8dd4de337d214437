#include "platform/terminal/terminal_display.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/screen/surface_grid.h"
#include "platform/screen/text_screen.h"
#include "platform/system/clock.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/input_parser.h"
#include "platform/terminal/terminal_canvas.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_graphics.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/text_board.h"
#include "platform/terminal/text_writer.h"
#include "platform/terminal/tmux_passthrough.h"
#include "platform/text/cp437.h"

namespace minas {

namespace {

constexpr int INPUT_FD = 0;
constexpr int OUTPUT_FD = 1;
// The smallest terminal the game plays in: tmux's pane under its status
// line in a terminal of 80 x 24. The text board fits 23 rows; a text screen
// is seen through a view of the rows that follows the cursor.
constexpr int MIN_COLUMNS = 80;
constexpr int MIN_ROWS = 23;
// The text board's rows: the texts above, the grid, the texts below.
constexpr int BOARD_CANVAS_ROWS = 24;
// The size that plays, and any larger: short, so a narrow terminal shows
// most of it.
constexpr std::string_view TOO_SMALL[] = {"minas necesita al menos 80 x 23."_cp, "Agranda el terminal."_cp};
static_assert(MIN_COLUMNS == 80 && MIN_ROWS == 23, "the message names the smallest size that plays");
// So long without input and the player is not typing: the picture may go
// whole again then without holding up a key. Shorter than the gap between
// a held key's repeats.
constexpr int IDLE_MS = 10;

class TerminalBackEnd final : public DisplayBackEnd, private TerminalInputSink {
 public:
  explicit TerminalBackEnd(const TerminalDescription& description) : description_(description) {
    readSize();
    depth_ =
        colorDepthOf(description.described ? description.colors : -1, std::getenv("TERM"), std::getenv("COLORTERM"));
    charset_ = charsetFor(localeCodeset(), description);
    canvas_.charset = charset_.utf8 ? nullptr : &charset_;
    canvas_.colors = depth_ != ColorDepth::NONE;
  }
  ~TerminalBackEnd() override { shutDown(); }

  // The keys typed while the terminal answered wait for the presenter.
  void start(DisplayEvents& events) override {
    events_ = &events;
    const bool inTmux = std::getenv("TMUX") != nullptr;
    const TerminalCapabilities capabilities =
        asksCapabilities(std::getenv("TERM"))
            ? queryCapabilities(INPUT_FD, OUTPUT_FD, inTmux ? TMUX_QUERY : TERMINAL_QUERY, parser_, *this)
            : TerminalCapabilities{};
    graphics_.choose(capabilities, inTmux, size_);
    inTmux_ = inTmux;
    placePane();
    parser_.setPixelMouse(graphics_.pixelMouse());
    if (graphics_.pixelMouse()) writeToTerminal(OUTPUT_FD, "\x1b[?1016h", 8);
    if (capabilities.keyboardProtocol && !inTmux) useKeyboardProtocol();
  }

  // What the last update left waiting goes first, if the terminal takes it.
  void shutDown() override {
    output_.flush(TerminalOutput::UPDATE_WAIT_MS);
    giveBackTerminal();
  }

  // The text screen's rows down to the cursor's, in their colours, on the
  // terminal's own screen, where they stay after the game.
  bool leaveScreenBehind(const TextScreen& screen) override {
    giveBackTerminal();
    std::string out;
    // Without an alternate screen the game's screen is the terminal's own.
    if (!description_.alternateScreen) out += "\x1b[H\x1b[2J";
    writeRowsBehind(screen, canvas_, out);
    writeToTerminal(OUTPUT_FD, out.data(), out.size());
    return true;
  }

  std::int64_t nowMs() override { return getSteadyMilliseconds(); }

  void waitForEvents(int timeoutMs, Until, DisplayEvents& events) override {
    events_ = &events;
    drainInput();
    const std::int64_t escapeDeadline = parser_.deadline();
    if (escapeDeadline >= 0) {
      const std::int64_t untilEscape = escapeDeadline - nowMs();
      if (untilEscape < timeoutMs) timeoutMs = untilEscape < 0 ? 0 : static_cast<int>(untilEscape);
    }
    timeoutMs = sendWholeAgainIfIdle(timeoutMs);
    // The rest of an update goes out as the terminal takes it.
    pollfd fds[3] = {{INPUT_FD, POLLIN, 0}, {terminalWakeFd(), POLLIN, 0}, {output_.fd(), POLLOUT, 0}};
    const int ready = poll(fds, output_.waiting() ? 3 : 2, timeoutMs);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      readInput();
      lastInputMs_ = nowMs();
    }
    if (ready > 0 && (fds[2].revents & (POLLOUT | POLLHUP | POLLERR))) output_.flush(0);
    if (takeRedrawRequest()) {
      output_.discard();
      readSize();
      placePane();
      shown_.known = false;
      // What the terminal kept of the picture lies wherever its new size put it.
      pictureStale_ = true;
      events.postEvent(inputEvent(InputEvent::REDRAW));
    }
    drainInput();
  }

  bool rendersFrame() const override { return graphics_.active(); }

  bool show(const ScreenUpdate& update) override {
    // A terminal that has not read the last update for long gets none.
    if (output_.stalled() && !output_.flush(0)) return false;
    std::string out;
    if (tooSmall()) {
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
    tooSmall_ = tooSmall();
    surfaceOpen_ = update.surfaceOpen;
    grid_ = update.grid;
    return output_.send(out);
  }

  Letterbox pictureArea() const override {
    if (surfaceOpen_ && graphics_.active()) return graphics_.pictureArea();
    return Letterbox{0, 0, SURFACE_WIDTH, surfaceOpen_ ? SURFACE_HEIGHT : TEXT_PIXEL_HEIGHT};
  }

  // The report went to standard error already, wherever that is; on the
  // terminal it fell on the game's screen, which goes with the terminal
  // given back, so it is written again on the terminal's own screen,
  // where it stays.
  void showError(std::string_view, std::string_view message) override {
    shutDown();
    const std::string line = "minas: " + std::string(message) + "\n";
    writeToTerminal(OUTPUT_FD, line.data(), line.size());
  }

 private:
  // Too small for the game's screens: the notice is shown instead.
  bool tooSmall() const { return size_.columns < MIN_COLUMNS || size_.rows < MIN_ROWS; }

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
    c.originColumn = 0;
    c.originRow = 0;
    c.cursor = CursorShape::HIDDEN;
    DirtyRegions all;
    writeCanvas(c, all, shown_, out);
  }

  void showText(const ScreenUpdate& update, std::string& out) {
    DirtyRegions regions = update.textCells;
    const int used = update.surfaceOpen ? BOARD_CANVAS_ROWS : CANVAS_ROWS;
    placeCanvas(used);
    if (tooSmall_ || !shown_.known) markWhole(regions);
    if (update.surfaceOpen) {
      // The board as text: drawn whole on the canvas; only what changed goes out.
      drawSurfaceAsText(SurfaceRecords{update.surface, update.grid, update.texts, update.text}, depth_, canvas_);
      markWhole(regions);
    } else {
      regions = drawTextScreen(*update.text, regions, canvas_);
    }
    writeCanvas(canvas_, regions, shown_, out);
  }

  // The canvas's `used` rows, as many as the terminal shows, centred in it
  // as the board's picture is; a new place is a new screen.
  void placeCanvas(int used) {
    canvas_.rows = size_.rows < used ? size_.rows : used;
    const int column = std::max(0, (size_.columns - CANVAS_COLUMNS) / 2);
    const int row = std::max(0, (size_.rows - canvas_.rows) / 2);
    if (column != canvas_.originColumn || row != canvas_.originRow) shown_.known = false;
    canvas_.originColumn = column;
    canvas_.originRow = row;
  }

  // The picture whole again, once it is due and the player has been idle
  // for IDLE_MS with nothing left to write; gives the wait's timeout, cut
  // to come back when the player will have been idle long enough.
  int sendWholeAgainIfIdle(int timeoutMs) {
    if (!graphics_.wholeAgainDue() || output_.waiting() || parser_.deadline() >= 0) return timeoutMs;
    const std::int64_t untilIdle = lastInputMs_ + IDLE_MS - nowMs();
    if (untilIdle > 0) return untilIdle < timeoutMs ? static_cast<int>(untilIdle) : timeoutMs;
    pollfd input{INPUT_FD, POLLIN, 0};
    if (poll(&input, 1, 0) != 0) return timeoutMs;
    std::string out;
    graphics_.sendWholeAgain(out);
    output_.send(out);
    return timeoutMs;
  }

  // Everything that is waiting, however much piled up; only from a wait.
  void readInput() {
    char bytes[4096];
    for (;;) {
      const ssize_t n = ::read(INPUT_FD, bytes, sizeof bytes);
      if (n > 0) parser_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), nowMs());
      if (n == static_cast<ssize_t>(sizeof bytes)) {
        pollfd more{INPUT_FD, POLLIN, 0};
        if (poll(&more, 1, 0) == 1) continue;
      }
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        // The terminal is gone (a dropped SSH session): as its close.
        events_->postEvent(closeEvent(SIGHUP));
      }
      return;
    }
  }

  void drainInput() {
    TerminalInput input;
    while (parser_.next(input, nowMs())) take(input);
  }

  // Mouse positions in the units of pictureArea().
  void take(const TerminalInput& input) override {
    if (events_ == nullptr) return;
    if (input.kind == TerminalInput::SIGNAL) {
      // To the foreground process group, as the tty sends it.
      kill(0, input.signal);
      return;
    }
    // Keys and clicks on a screen the player does not see (the notice
    // stands in its place) are thrown away, not kept for later: they were
    // aimed at nothing, and kept they would act on a screen not yet seen.
    if (tooSmall() || tooSmall_) return;
    if (input.kind == TerminalInput::KEY) {
      events_->postEvent(keyEvent(input.key));
      return;
    }
    if (input.kind != TerminalInput::MOUSE_MOVE && input.kind != TerminalInput::MOUSE_PRESS) return;
    if (!surfaceOpen_ || !graphics_.active()) {
      // Canvas cells, where the canvas stands in the terminal.
      TerminalInput onCanvas = input;
      onCanvas.x -= canvas_.originColumn;
      onCanvas.y -= canvas_.originRow;
      if (onCanvas.x < 0 || onCanvas.y < 0) return;
      onCanvas.y += surfaceOpen_ ? 0 : canvas_.textTop;
      takeMouse(onCanvas);
      return;
    }
    takeMouse(input);
  }

  void takeMouse(const TerminalInput& input) {
    int x = 0, y = 0;
    if (!mousePosition(input, x, y)) return;
    events_->postEvent(input.kind == TerminalInput::MOUSE_MOVE ? mouseMoveEvent(x, y)
                                                               : mousePressEvent(input.button, x, y));
  }

  bool mousePosition(const TerminalInput& input, int& x, int& y) const {
    if (surfaceOpen_ && graphics_.active()) return graphics_.mousePosition(input, x, y);
    if (!surfaceOpen_) {
      // The middle of the text cell's glyph.
      x = input.x * TEXT_GLYPH_WIDTH + TEXT_GLYPH_WIDTH / 2;
      y = input.y * TEXT_GLYPH_HEIGHT + TEXT_GLYPH_HEIGHT / 2;
      return input.x < TEXT_COLUMNS && input.y < TEXT_ROWS;
    }
    return grid_ != nullptr && textBoardPixel(*grid_, canvas_.rows, input.x, input.y, x, y);
  }

  TerminalDescription description_;
  TerminalCharset charset_;
  TerminalInputParser parser_;
  TerminalGraphics graphics_;
  TerminalCanvas canvas_;
  ShownCanvas shown_;
  TerminalSize size_{MIN_COLUMNS, MIN_ROWS, 0, 0};
  ColorDepth depth_ = ColorDepth::SIXTEEN;
  DisplayEvents* events_ = nullptr;
  bool surfaceOpen_ = false;
  const SurfaceGrid* grid_ = nullptr;  // the grid last shown, for the mouse on the board as text
  bool showingText_ = true;
  bool tooSmall_ = false;
  bool pictureStale_ = false;
  std::int64_t lastInputMs_ = 0;
  TerminalOutput output_{OUTPUT_FD};
  bool inTmux_ = false;
};

std::unique_ptr<DisplayBackEnd> notATerminal() {
  std::fputs("minas: cannot play in the terminal: standard input and output are not a terminal.\n", stderr);
  return nullptr;
}

}  // namespace

bool onTerminal() { return isatty(INPUT_FD) && isatty(OUTPUT_FD); }

bool terminalPlacesCursor() { return describeTerminal(std::getenv("TERM")).cursorAddressing; }

// A terminal that cannot put the cursor at a cell (TERM=dumb) gets no
// escape codes at all: it is told why in words.
std::unique_ptr<DisplayBackEnd> openTerminalWithoutCursorAddressing(const char* term) {
  std::fprintf(stderr,
               "minas: cannot play in this terminal: its description (TERM=%s) cannot put the cursor at a given "
               "place on the screen.\n",
               term ? term : "");
  return nullptr;
}

std::unique_ptr<DisplayBackEnd> openTerminalDisplay() {
  if (!onTerminal()) return notATerminal();
  const char* term = std::getenv("TERM");
  const TerminalDescription description = describeTerminal(term);
  if (!description.cursorAddressing) return openTerminalWithoutCursorAddressing(term);
  if (!takeTerminal(INPUT_FD, OUTPUT_FD, TerminalModes{description.alternateScreen, description.mouse})) {
    return notATerminal();
  }
  return std::make_unique<TerminalBackEnd>(description);
}

}  // namespace minas
