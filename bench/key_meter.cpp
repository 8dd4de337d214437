// Key to pixels as the X server sees it, measured from outside the program:
// each key is sent with XTest, and the time until the target window's next
// XDamage notify is its latency. Used by tools/measure.sh.
//
//   key_meter keys [-n KEYS] [--xpid PID] [--csv FILE] -t TARGET [-t TARGET]...
//   key_meter echo
//
// TARGET is LABEL,WINDOW,KEYS[,pid=PID][,period=MS]: the window's id
// (decimal or 0x hex), the keys sent to it in turn (X key names joined by
// '+'), the program's process (for its CPU a key) and the period of a
// redraw it makes by itself (a running clock), whose damage is told from a
// key's by its time: keys are sent only well away from the expected
// redraw. With several targets each key goes to each target in turn.
// A line a target: keys measured and lost, the median and p99 latency, the
// program's CPU a key and the X server's (over the whole run, divided by
// every key of every target), all in milliseconds; --csv keeps every key.
//
// `echo` opens a window that answers every key with one small fill at
// once, and prints its id: the method's floor on the machine at hand.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double KEY_TIMEOUT_MS = 1000;    // a key whose damage never comes counts as lost
constexpr double GAP_MS = 15;              // between one key's damage and the next key
constexpr double PERIOD_MARGIN_MS = 80;    // no key this close before or after an expected redraw
constexpr double LEARN_TIMEOUT_MS = 3000;  // for the first redraw of a periodic target
constexpr double FOCUS_SETTLE_MS = 30;     // for what a change of focus redraws

double nowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CPU time of all threads of a process so far, in milliseconds.
double cpuMs(long pid) {
  if (pid <= 0) return 0;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(dir.c_str());
  if (tasks == nullptr) return 0;
  double total = 0;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream in(dir + "/" + task->d_name + "/schedstat");
    double ns = 0;
    if (in >> ns) total += ns / 1e6;
  }
  closedir(tasks);
  return total;
}

struct Target {
  std::string label;
  Window window = 0;
  std::vector<KeyCode> keys;
  long pid = 0;
  double periodMs = 0;
  Damage damage = 0;
  double lastRedraw = 0;  // of a periodic target: when its redraw was last seen
  std::size_t sent = 0;
  std::vector<double> latencies;
  int lost = 0;
  double cpuStart = 0;
};

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: key_meter keys [-n KEYS] [--xpid PID] [--csv FILE] -t LABEL,WINDOW,KEY[+KEY...][,pid=PID]"
               "[,period=MS]...\n       key_meter echo\n");
  std::exit(2);
}

Target parseTarget(Display* display, const std::string& described) {
  std::vector<std::string> fields;
  std::stringstream in(described);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (fields.size() < 3) usage();
  Target t;
  t.label = fields[0];
  t.window = std::strtoul(fields[1].c_str(), nullptr, 0);
  std::stringstream keys(fields[2]);
  for (std::string name; std::getline(keys, name, '+');) {
    const KeySym sym = XStringToKeysym(name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (code == 0) {
      std::fprintf(stderr, "key_meter: no key '%s'\n", name.c_str());
      std::exit(2);
    }
    t.keys.push_back(code);
  }
  for (std::size_t i = 3; i < fields.size(); ++i) {
    if (fields[i].rfind("pid=", 0) == 0) {
      t.pid = std::strtol(fields[i].c_str() + 4, nullptr, 10);
    } else if (fields[i].rfind("period=", 0) == 0) {
      t.periodMs = std::strtod(fields[i].c_str() + 7, nullptr);
    } else {
      usage();
    }
  }
  if (t.window == 0 || t.keys.empty()) usage();
  return t;
}

int damageEventBase = 0;

// The phase within its period of a periodic target's moment `at`.
double phaseOf(const Target& t, double at) { return std::fmod(at - t.lastRedraw + 1e9 * t.periodMs, t.periodMs); }

// True when a damage at `at` may be the periodic redraw rather than a key's.
bool nearRedraw(const Target& t, double at, double margin) {
  if (t.periodMs <= 0 || t.lastRedraw == 0) return false;
  const double phase = phaseOf(t, at);
  return phase < margin || phase > t.periodMs - margin;
}

// Waits up to `timeoutMs` for a damage notify of `target`; the time it was
// read, or a negative number. Notifies of other targets (of every target
// when `target` is null) are taken as redraws of their own: a periodic
// target's near its expected redraw keeps its phase up to date.
double awaitDamage(Display* display, std::vector<Target>& targets, const Target* target, double timeoutMs) {
  const double deadline = nowMs() + timeoutMs;
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != damageEventBase + XDamageNotify) continue;
      const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
      XDamageSubtract(display, notify.damage, None, None);
      const double at = nowMs();
      for (Target& t : targets) {
        if (t.damage != notify.damage) continue;
        if (&t == target) return at;
        if (nearRedraw(t, at, PERIOD_MARGIN_MS)) t.lastRedraw = at;
      }
    }
    const double left = deadline - nowMs();
    if (left <= 0) return -1;
    pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left) + 1);
  }
}

// Takes in whatever damage is pending.
void drain(Display* display, std::vector<Target>& targets) {
  XSync(display, False);
  (void)awaitDamage(display, targets, nullptr, 0);
}

void pauseMs(double ms) {
  timespec pause = {static_cast<time_t>(ms / 1e3), static_cast<long>(std::fmod(ms, 1e3) * 1e6)};
  nanosleep(&pause, nullptr);
}

// A periodic target's next key waits until it is well clear of the redraw
// expected from the last one seen.
void awaitClearOfRedraw(const Target& t) {
  while (nearRedraw(t, nowMs(), PERIOD_MARGIN_MS)) pauseMs(5);
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * (values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

int runKeys(int argc, char** argv) {
  int keyCount = 200;
  long xpid = 0;
  std::string csvName;
  std::vector<std::string> targetArguments;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) usage();
    if (arg == "-n") {
      keyCount = std::atoi(argv[++i]);
    } else if (arg == "--xpid") {
      xpid = std::atol(argv[++i]);
    } else if (arg == "--csv") {
      csvName = argv[++i];
    } else if (arg == "-t") {
      targetArguments.push_back(argv[++i]);
    } else {
      usage();
    }
  }
  if (targetArguments.empty() || keyCount <= 0) usage();
  Display* display = XOpenDisplay(nullptr);
  int errorBase = 0, major = 0, minor = 0;
  if (display == nullptr || !XDamageQueryExtension(display, &damageEventBase, &errorBase) ||
      !XTestQueryExtension(display, &errorBase, &errorBase, &major, &minor)) {
    std::fprintf(stderr, "key_meter: no X display with the XDamage and XTest extensions\n");
    return 1;
  }
  std::vector<Target> targets;
  for (const std::string& argument : targetArguments) targets.push_back(parseTarget(display, argument));
  for (Target& t : targets) t.damage = XDamageCreate(display, t.window, XDamageReportNonEmpty);
  drain(display, targets);
  for (Target& t : targets) {
    if (t.periodMs <= 0) continue;
    const double redraw = awaitDamage(display, targets, &t, LEARN_TIMEOUT_MS);
    t.lastRedraw = redraw > 0 ? redraw : 0;  // no redraw after all: keys go at any time
  }
  std::FILE* csv = csvName.empty() ? nullptr : std::fopen(csvName.c_str(), "w");
  if (csv != nullptr) std::fprintf(csv, "target,key,latency_ms\n");
  for (Target& t : targets) t.cpuStart = cpuMs(t.pid);
  const double xStart = cpuMs(xpid);

  // With one target the focus is set once; with more, at every turn, and
  // what the change of focus redraws is let pass first.
  XSetInputFocus(display, targets[0].window, RevertToParent, CurrentTime);
  for (int k = 0; k < keyCount; ++k) {
    for (Target& t : targets) {
      if (targets.size() > 1) {
        XSetInputFocus(display, t.window, RevertToParent, CurrentTime);
        drain(display, targets);
        pauseMs(FOCUS_SETTLE_MS);
      }
      drain(display, targets);
      awaitClearOfRedraw(t);
      drain(display, targets);
      const KeyCode code = t.keys[t.sent++ % t.keys.size()];
      const double sentAt = nowMs();
      XTestFakeKeyEvent(display, code, True, CurrentTime);
      XTestFakeKeyEvent(display, code, False, CurrentTime);
      XFlush(display);
      const double at = awaitDamage(display, targets, &t, KEY_TIMEOUT_MS);
      if (at < 0 || nearRedraw(t, at, PERIOD_MARGIN_MS / 2)) {
        ++t.lost;  // lost, or not told from the redraw: sent again later
        continue;
      }
      t.latencies.push_back(at - sentAt);
      if (csv != nullptr) std::fprintf(csv, "%s,%d,%.3f\n", t.label.c_str(), k, at - sentAt);
      pauseMs(GAP_MS);
    }
  }
  if (csv != nullptr) std::fclose(csv);
  // The X server's CPU is the run's, shared by every key of every target.
  const double xCpu = cpuMs(xpid) - xStart;
  std::size_t allKeys = 0;
  for (const Target& t : targets) allKeys += t.latencies.size();
  for (const Target& t : targets) {
    const double keys = std::max<std::size_t>(t.latencies.size(), 1);
    std::printf("%s keys %zu lost %d median_ms %.3f p99_ms %.3f cpu_ms_per_key %.3f x_cpu_ms_per_key %.3f\n",
                t.label.c_str(), t.latencies.size(), t.lost, percentile(t.latencies, 0.5),
                percentile(t.latencies, 0.99), (cpuMs(t.pid) - t.cpuStart) / keys,
                xCpu / std::max<std::size_t>(allKeys, 1));
  }
  XCloseDisplay(display);
  return 0;
}

int runEcho() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "key_meter: no X display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 200, 200, 0,
                                            BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, "key_meter echo");
  XSelectInput(display, window, KeyPressMask | ExposureMask);
  XMapWindow(display, window);
  GC gc = XCreateGC(display, window, 0, nullptr);
  std::printf("%lu\n", window);
  std::fflush(stdout);
  for (unsigned long shade = 0;; ++shade) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != KeyPress) continue;
    XSetForeground(display, gc, shade % 2 == 0 ? WhitePixel(display, screen) : BlackPixel(display, screen));
    XFillRectangle(display, window, gc, 10, 10, 16, 16);
    XFlush(display);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "keys") == 0) return runKeys(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "echo") == 0) return runEcho();
  usage();
}
