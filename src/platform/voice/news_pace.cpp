#include "platform/voice/news_pace.h"

namespace minas {

bool NewsPace::offer(const std::string& text, bool urgent, bool move, std::int64_t nowMs, std::string& say) {
  const bool quiet = !heard_ || nowMs - newsAt_ >= GAP_MS;
  heard_ = true;
  newsAt_ = nowMs;
  if (urgent || quiet) {
    holding_ = false;
    kept_.clear();
    move_.clear();
    say = text;
    return true;
  }
  holding_ = true;
  if (move) {
    move_ = text;
  } else {
    // What the key did says where the arrow is: the move before is stale.
    if (!kept_.empty()) kept_ += ' ';
    kept_ += text;
    move_.clear();
  }
  return false;
}

bool NewsPace::take(std::int64_t nowMs, std::string& say) {
  if (!holding_ || nowMs < dueMs()) return false;
  say = kept_;
  if (!say.empty() && !move_.empty()) say += ' ';
  say += move_;
  holding_ = false;
  kept_.clear();
  move_.clear();
  return true;
}

}  // namespace minas
