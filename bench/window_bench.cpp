// Time from a key to the presented picture that shows it, in the real SDL
// window: the game runs on this thread as it does in the program, another
// thread pushes synthetic key events into SDL's queue (SDL_PushEvent) and
// waits for the next frame that reaches the window (SDL_UpdateWindowSurfaceRects,
// wrapped at link time for this program: the game has no hook for it). Needs an X display (tools/measure.sh
// runs it under Xvfb); without one the benchmarks are skipped.
//
// Each benchmark runs once and reports the distribution of its samples as
// counters: p50_ms, p99_ms, max_ms and the number of samples; the time
// column is the mean.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/game_loop.h"
#include "platform/console/display_in_use.h"
#include "platform/console/screen_calls.h"
#include "platform/present/display.h"
#include "platform/present/presenter.h"
#include "platform/screen/surface.h"
#include "platform/sdl/window_display.h"

namespace minas {
namespace {

using Clock = std::chrono::steady_clock;

// Frames that reached the window, as the wrapped SDL call reports them.
struct PresentLog {
  std::mutex mutex;
  std::condition_variable presented;
  std::uint64_t count = 0;
  Clock::time_point last;
};

PresentLog presents;

void onPresent() {
  const Clock::time_point now = Clock::now();
  {
    std::lock_guard<std::mutex> lock(presents.mutex);
    ++presents.count;
    presents.last = now;
  }
  presents.presented.notify_all();
}

std::uint64_t presentCount() {
  std::lock_guard<std::mutex> lock(presents.mutex);
  return presents.count;
}

// The time of the first frame after frame number `after`. A game that stops
// answering ends the measurement: nothing else would end it.
Clock::time_point waitForPresentAfter(std::uint64_t after) {
  std::unique_lock<std::mutex> lock(presents.mutex);
  if (!presents.presented.wait_for(lock, std::chrono::seconds(5), [&] { return presents.count > after; })) {
    std::fprintf(stderr, "window_bench: no frame reached the window within 5 s of a key\n");
    std::_Exit(1);
  }
  return presents.last;
}

int millisecondOfSecond() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000);
}

long long wallSecond() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

SDL_Event keyDown(SDL_Keycode sym, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  return event;
}

// Space reaches the game as text, as from a real keyboard.
SDL_Event textInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  return event;
}

void push(SDL_Event event) {
  if (SDL_PushEvent(&event) < 0) {
    std::fprintf(stderr, "window_bench: SDL_PushEvent failed: %s\n", SDL_GetError());
    std::_Exit(1);
  }
}

// Milliseconds from pushing `event` to the next frame in the window. The
// game's clock also presents a frame when its second changes; keys are
// pushed only well inside a second, and a sample whose frame came in the
// next second is taken again (after the key's own frame has passed).
double keyToPresentMs(const SDL_Event& event) {
  for (;;) {
    const int ms = millisecondOfSecond();
    if (ms < 50 || ms >= 900) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms < 50 ? 50 - ms : 1050 - ms));
      continue;
    }
    const std::uint64_t before = presentCount();
    const long long second = wallSecond();
    const Clock::time_point pushed = Clock::now();
    push(event);
    const Clock::time_point shown = waitForPresentAfter(before);
    if (wallSecond() == second) return std::chrono::duration<double, std::milli>(shown - pushed).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

struct Distribution {
  double mean = 0, p50 = 0, p99 = 0, max = 0;
};

Distribution summarize(std::vector<double> samples) {
  Distribution d;
  if (samples.empty()) return d;
  std::sort(samples.begin(), samples.end());
  const std::size_t n = samples.size();
  for (double s : samples) d.mean += s / static_cast<double>(n);
  d.p50 = samples[n / 2];
  d.p99 = samples[std::min(n - 1, (n * 99 + 99) / 100 - 1)];
  d.max = samples.back();
  return d;
}

void report(benchmark::State& state, const std::vector<double>& samples) {
  const Distribution d = summarize(samples);
  state.SetIterationTime(d.mean / 1000.0);
  state.counters["samples"] = static_cast<double>(samples.size());
  state.counters["p50_ms"] = d.p50;
  state.counters["p99_ms"] = d.p99;
  state.counters["max_ms"] = d.max;
}

// The real window for the time of one benchmark.
struct Window {
  std::unique_ptr<DisplayBackEnd> backEnd = openWindowDisplay();
  std::unique_ptr<Display> display = backEnd ? std::make_unique<Presenter>(screenState(), std::move(backEnd)) : nullptr;

  Window() {
    if (display) {
      setDisplay(display.get());
    }
  }
  ~Window() { setDisplay(nullptr); }
};

// Games without mines, so that nothing depends on where mines fall; the
// first Enter spreads over all 770 cells and wins.
Minefield field;

// Plays `games` games on this thread while `drive` sends the keys; it is
// given the number of frames presented before the first game began.
template <typename Drive>
void playWhile(int games, Drive drive) {
  const std::uint64_t before = presentCount();
  std::thread driver([&] { drive(before); });
  for (int g = 0; g < games; ++g) {
    ElapsedTime time;
    bool won = false;
    playGame(field, 0, time, won);
    closeGraphics();
  }
  driver.join();
}

// One game in which `count` keys made by `keyFor(i)` are timed; then Escape
// ends it and a key leaves the reveal.
template <typename KeyFor>
std::vector<double> timeKeysInOneGame(int count, KeyFor keyFor) {
  std::vector<double> samples;
  playWhile(1, [&](std::uint64_t before) {
    waitForPresentAfter(before);  // the covered board
    for (int i = 0; i < count; ++i) samples.push_back(keyToPresentMs(keyFor(i)));
    before = presentCount();
    push(keyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    waitForPresentAfter(before);
    push(keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN));
  });
  return samples;
}

template <typename Measure>
void runInWindow(benchmark::State& state, Measure measure) {
  Window window;
  if (!window.display) {
    state.SkipWithError("no display: run it under Xvfb (tools/measure.sh)");
    return;
  }
  for (auto _ : state) report(state, measure());
}

// The cursor keys, right and left in turn: each moves the pointer by a cell.
void BM_KeyToPresentPointerMove(benchmark::State& state) {
  runInWindow(state, [] {
    return timeKeysInOneGame(400, [](int i) {
      return i % 2 == 0 ? keyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT) : keyDown(SDLK_LEFT, SDL_SCANCODE_LEFT);
    });
  });
}
BENCHMARK(BM_KeyToPresentPointerMove)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Space, setting and removing a mark in turn: the top band is cleared and
// the status line redrawn each time.
void BM_KeyToPresentMark(benchmark::State& state) {
  runInWindow(state, [] { return timeKeysInOneGame(400, [](int) { return textInput(" "); }); });
}
BENCHMARK(BM_KeyToPresentMark)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Enter on a board without mines: the spread uncovers all 770 cells, the
// game is won, the outcome is written and the board revealed, all before
// the frame that shows it. One sample a game.
void BM_KeyToPresentSpread(benchmark::State& state) {
  constexpr int GAMES = 150;
  runInWindow(state, [] {
    std::vector<double> samples;
    playWhile(GAMES, [&](std::uint64_t before) {
      for (int g = 0; g < GAMES; ++g) {
        waitForPresentAfter(before);  // the covered board of game g
        samples.push_back(keyToPresentMs(keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN)));
        before = presentCount();
        push(keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN));  // the key after the reveal
      }
    });
    return samples;
  });
}
BENCHMARK(BM_KeyToPresentSpread)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace minas

// The window's one way to the screen, wrapped by the linker (-Wl,--wrap):
// each frame that reached the window is counted on the game's thread.
extern "C" int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count);
extern "C" int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  const int result = __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
  minas::onPresent();
  return result;
}
