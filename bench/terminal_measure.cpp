// What the game writes to a terminal, measured on a pseudo-terminal: the
// real binary with --terminal, driven from the other side as a player's
// terminal would, answering the capability queries as a text terminal or
// as a sixel terminal with 256 colour registers. For each kind of change
// it prints the bytes written, and for the board's arrow keys (back and
// forth, then a walk across the board) the time from the key's arrival to
// the last byte of the answer, with the slowest presses named.
//
//   terminal_measure MINAS text|sixel|kitty [PRESSES [COLUMNSxROWS[/WIDTHxHEIGHT]]]
//   terminal_measure --peer text|sixel|kitty PRESSES COLUMNSxROWS[/WIDTHxHEIGHT] COMMAND...
//
// --peer measures another program's answer to the same arrow keys on the
// same kind of pty: the peer beside which the game's figures are read.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int master = -1;
enum class Mode { TEXT, SIXEL, KITTY } mode = Mode::TEXT;

const char* replies() {
  switch (mode) {
    case Mode::SIXEL:
      return "\x1b[?1;0;256S\x1b[?63;4c";
    case Mode::KITTY:
      return "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c";
    case Mode::TEXT:
      break;
  }
  return "\x1b[?62;22c";
}

// Everything the game writes until it has been quiet for `quietMs`;
// `last` is when its last byte came. Query replies are given on the way.
std::string readUntilQuiet(int quietMs, Clock::time_point& last) {
  std::string got;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, quietMs) <= 0) return got;
    char buffer[65536];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return got;
    last = Clock::now();
    got.append(buffer, static_cast<std::size_t>(n));
    if (got.find("\x1b[c") != std::string::npos) {
      const std::string answer = replies();
      if (write(master, answer.data(), answer.size()) < 0) return got;
      got.clear();
    }
  }
}

std::string readUntilQuiet(int quietMs) {
  Clock::time_point last;
  return readUntilQuiet(quietMs, last);
}

// How many bytes the game writes in the next `ms`.
std::size_t bytesWithin(int ms) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  std::size_t total = 0;
  for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
    pollfd p{master, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
    char buffer[65536];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

void type(const std::string& keys) {
  if (write(master, keys.data(), keys.size()) < 0) std::perror("write");
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

bool parseMode(const char* name) {
  if (std::strcmp(name, "sixel") == 0)
    mode = Mode::SIXEL;
  else if (std::strcmp(name, "kitty") == 0)
    mode = Mode::KITTY;
  else if (std::strcmp(name, "text") == 0)
    mode = Mode::TEXT;
  else
    return false;
  return true;
}

// The measured program, whose time on a processor is read per press.
pid_t measured = 0;

// From /proc/PID/schedstat: nanoseconds run on a processor, and waited
// ready to run for one.
struct Scheduling {
  long long runNs = 0, queuedNs = 0;
};

Scheduling scheduling() {
  Scheduling s;
  const std::string path = "/proc/" + std::to_string(measured) + "/schedstat";
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    if (std::fscanf(f, "%lld %lld", &s.runNs, &s.queuedNs) != 2) s = Scheduling{};
    std::fclose(f);
  }
  return s;
}

// One arrow key's answer.
struct Press {
  double ms = 0;     // from the key to the answer's last byte
  double bytes = 0;  // of the answer
  double runMs = 0, queuedMs = 0;
  int number = 0;  // of the round's presses, from 0
};

// When the game last wrote unasked: the running clock's tick, once a
// second at the same phase.
Clock::time_point lastTick;
bool tickSeen = false;
constexpr auto TICK = std::chrono::milliseconds(1000);
// A key sent closer than this before a tick would have the tick's bytes
// taken for the end of its answer.
constexpr auto TICK_MARGIN = std::chrono::milliseconds(12);

// Unasked output larger than this is no tick: in kitty mode, the picture
// sent whole again (some 16 KB) in place of the small images piled over it.
constexpr std::size_t TICK_MOST = 4096;
// Those pictures, while the presses of a round went on.
int wholePictures = 0;

// Reads what the game writes unasked for `ms`, noting a tick's time.
void readUnasked(int ms) {
  Clock::time_point last;
  const std::size_t got = readUntilQuiet(ms, last).size();
  if (got > TICK_MOST) {
    ++wholePictures;
  } else if (got > 0) {
    lastTick = last;
    tickSeen = true;
  }
}

// The first tick, a second after the board came: keys sent before it is
// known could meet it.
void waitForTheFirstTick() {
  constexpr int LONGEST = 1500, STEP = 50;
  for (int waited = 0; waited < LONGEST && !tickSeen; waited += STEP) readUnasked(STEP);
}

// Waits past a tick that is due within the margin.
void keepClearOfTheTick() {
  if (!tickSeen) return;
  const auto phase = (Clock::now() - lastTick) % TICK;
  if (phase < TICK - TICK_MARGIN) return;
  const auto wait = TICK - phase + TICK_MARGIN;
  readUnasked(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
}

// One key's answer. No key goes just before a tick of the clock, so the
// first pause of 5 ms ends the answer and nothing else is counted with it.
Press answer(const char* key, int number) {
  keepClearOfTheTick();
  const Scheduling before = scheduling();
  const Clock::time_point sent = Clock::now();
  type(key);
  Clock::time_point last = sent;
  Press press;
  press.number = number;
  press.bytes = static_cast<double>(readUntilQuiet(5, last).size());
  press.ms = std::chrono::duration<double, std::milli>(last - sent).count();
  const Scheduling after = scheduling();
  press.runMs = static_cast<double>(after.runNs - before.runNs) / 1e6;
  press.queuedMs = static_cast<double>(after.queuedNs - before.queuedNs) / 1e6;
  readUnasked(30);
  return press;
}

constexpr char RIGHT[] = "\x1b[C", LEFT[] = "\x1b[D", DOWN[] = "\x1b[B";

// The arrow keys' answers: right, right, then back, so the arrow crosses a
// cell with each press.
void measureArrows(int presses, std::vector<Press>& answers) {
  for (int i = 0; i < presses; ++i) answers.push_back(answer((i / 2) % 2 == 0 ? RIGHT : LEFT, i));
}

// A walk across the board and back, a row lower each time, as a player
// crosses it: where the arrow goes back and forth, each change covers the
// last, but here kitty's small images pile up over the picture.
void measureWalk(std::vector<Press>& answers) {
  constexpr int ACROSS = 25, ROWS = 4;
  for (int row = 0; row < ROWS; ++row) {
    for (int i = 0; i < ACROSS; ++i) answers.push_back(answer(row % 2 == 0 ? RIGHT : LEFT, row * (ACROSS + 1) + i));
    answers.push_back(answer(DOWN, row * (ACROSS + 1) + ACROSS));
  }
}

// The presses that make the p99, with what each answer carried and how
// the measured program spent the time: on a processor, or waiting for one.
// A slow press that ran as long as the others waited on the machine; one
// that ran longer did more work.
void printSlowest(const std::vector<Press>& answers) {
  constexpr std::size_t SHOWN = 4;
  std::vector<Press> slowest = answers;
  const std::size_t shown = std::min(SHOWN, slowest.size());
  std::partial_sort(slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(shown), slowest.end(),
                    [](const Press& a, const Press& b) { return a.ms > b.ms; });
  std::printf("slowest presses (number: ms, bytes, ms run, ms waiting for a processor):");
  for (std::size_t i = 0; i < shown; ++i) {
    const Press& p = slowest[i];
    std::printf(" #%d: %.3f %.0f %.3f %.3f%s", p.number, p.ms, p.bytes, p.runMs, p.queuedMs,
                i + 1 < shown ? "," : "\n");
  }
}

void printArrows(const char* what, const std::vector<Press>& answers) {
  std::vector<double> latencies, runs;
  double sum = 0, most = 0;
  for (const Press& p : answers) {
    latencies.push_back(p.ms);
    runs.push_back(p.runMs);
    sum += p.bytes;
    most = std::max(most, p.bytes);
  }
  std::printf("%s: %.0f bytes on average, %.0f at most\n", what, sum / static_cast<double>(answers.size()), most);
  std::printf("key to last byte: p50 %.3f ms, p99 %.3f ms, max %.3f ms (%zu presses)\n", percentile(latencies, 0.5),
              percentile(latencies, 0.99), *std::max_element(latencies.begin(), latencies.end()), latencies.size());
  std::printf("time run for a key: p50 %.3f ms, p99 %.3f ms\n", percentile(runs, 0.5), percentile(runs, 0.99));
  printSlowest(answers);
}

}  // namespace

int main(int argc, char** argv) {
  // Both forms have their arguments at the same places from the mode on.
  constexpr int MODE = 2, PRESSES = 3, SIZE = 4, COMMAND = 5;
  const bool peer = argc > 1 && std::strcmp(argv[1], "--peer") == 0;
  if (argc < (peer ? COMMAND + 1 : MODE + 1) || !parseMode(argv[MODE])) {
    std::fprintf(stderr,
                 "usage: terminal_measure MINAS text|sixel|kitty [PRESSES [COLUMNSxROWS[/WIDTHxHEIGHT]]]\n"
                 "       terminal_measure --peer text|sixel|kitty PRESSES COLUMNSxROWS[/WIDTHxHEIGHT] COMMAND...\n");
    return 2;
  }
  const int presses = argc > PRESSES ? std::atoi(argv[PRESSES]) : 200;
  // A text area of 120 x 40 cells of 8 x 16 pixels unless told
  // ("80x24", or "80x24/6x13" for cells of 6 x 13 pixels, xterm's fixed font).
  winsize ws{};
  ws.ws_col = 120;
  ws.ws_row = 40;
  unsigned cellWidth = 8, cellHeight = 16;
  if (argc > SIZE) {
    unsigned columns = 0, rows = 0;
    const int read = std::sscanf(argv[SIZE], "%ux%u/%ux%u", &columns, &rows, &cellWidth, &cellHeight);
    if (read != 2 && read != 4) return 2;
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
  }
  ws.ws_xpixel = static_cast<unsigned short>(ws.ws_col * cellWidth);
  ws.ws_ypixel = static_cast<unsigned short>(ws.ws_row * cellHeight);
  char minas[PATH_MAX];
  if (!peer && realpath(argv[1], minas) == nullptr) return 2;
  char dir[] = "/tmp/minas-measure.XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &ws);
  if (child < 0) return 1;
  if (child == 0) {
    if (chdir(dir) != 0) _exit(127);
    setenv("TERM", mode == Mode::TEXT ? "xterm-256color" : "xterm", 1);
    if (peer)
      execvp(argv[COMMAND], argv + COMMAND);
    else
      execl(minas, minas, "--terminal", static_cast<char*>(nullptr));
    _exit(127);
  }
  measured = child;
  std::vector<Press> answers;
  std::printf("mode %s, %ux%u, cells of %ux%u pixels%s\n", argv[MODE], ws.ws_col, ws.ws_row, cellWidth, cellHeight,
              peer ? ", peer" : "");
  if (peer) {
    readUntilQuiet(500);
    measureArrows(presses, answers);
    printArrows("arrow key", answers);
  } else {
    const std::size_t menu = readUntilQuiet(500).size();
    type("3");
    const std::size_t help = readUntilQuiet(200).size();
    type("\r");
    readUntilQuiet(200);
    type("4");
    const std::size_t board = readUntilQuiet(300).size();
    waitForTheFirstTick();
    measureArrows(presses, answers);
    const int wholeInArrows = wholePictures;
    std::vector<Press> walk;
    measureWalk(walk);
    const int wholeInWalk = wholePictures - wholeInArrows;
    // The running clock alone, over ten seconds.
    constexpr int CLOCK_MS = 10000;
    const double clockBytes = static_cast<double>(bytesWithin(CLOCK_MS)) * 1000.0 / CLOCK_MS;
    std::printf("new screen: menu %zu bytes, help %zu bytes, board %zu bytes\n", menu, help, board);
    printArrows("arrow key", answers);
    printArrows("walk across the board, a key", walk);
    std::printf("the picture sent whole again between keys: %d times in the arrows, %d in the walk\n", wholeInArrows,
                wholeInWalk);
    std::printf("running clock: %.0f bytes a second\n", clockBytes);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  std::string cleanup = std::string("rm -rf ") + dir;
  return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
