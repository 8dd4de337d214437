// When each piece of news is said, so that speech keeps up with quick keys:
// the end of a game at once, in place of anything held; other news at once
// when the last was said GAP_MS ago or more, and otherwise held until then,
// a newer piece in place of the one held. Ten quick moves are heard as the
// first and the last, never as ten cells queued.
#pragma once

#include <cstdint>
#include <string>

namespace minas {

class NewsPace {
 public:
  static constexpr std::int64_t GAP_MS = 250;

  // News arrives at `nowMs`: true when it is to be said now, then in `say`.
  bool offer(const std::string& text, bool urgent, std::int64_t nowMs, std::string& say);
  // True when the held news is due at `nowMs`, then in `say`.
  bool take(std::int64_t nowMs, std::string& say);
  // When the held news is due; -1 when none is held.
  std::int64_t dueMs() const { return holding_ ? saidAt_ + GAP_MS : -1; }

 private:
  std::string held_;
  bool holding_ = false;
  bool said_ = false;  // anything said yet
  std::int64_t saidAt_ = 0;
};

}  // namespace minas
