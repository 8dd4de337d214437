// When each piece of news is said, so that speech keeps up with quick keys:
// the end of a game at once, in place of anything held; other news at once
// after GAP_MS without news, and otherwise held until QUIET_MS pass without
// more. Held news keeps all that is not a move, in order; a move gives way
// to the next piece. Ten quick moves are heard as the first and the last,
// never as ten cells queued, and nothing a key did is lost.
#pragma once

#include <cstdint>
#include <string>

namespace minas {

class NewsPace {
 public:
  static constexpr std::int64_t GAP_MS = 250;
  static constexpr std::int64_t QUIET_MS = 150;

  // News arrives at `nowMs`, the end of a game (`urgent`), where the arrow
  // went and nothing else (`move`) or other news: true when it is to be
  // said now, then in `say`.
  bool offer(const std::string& text, bool urgent, bool move, std::int64_t nowMs, std::string& say);
  // True when the held news is due at `nowMs`, then in `say`.
  bool take(std::int64_t nowMs, std::string& say);
  // When the held news is due; -1 when none is held.
  std::int64_t dueMs() const { return holding_ ? newsAt_ + QUIET_MS : -1; }

 private:
  std::string kept_;  // held news that is not a move
  std::string move_;  // the last move held
  bool holding_ = false;
  bool heard_ = false;       // any news yet
  std::int64_t newsAt_ = 0;  // when the last came
};

}  // namespace minas
