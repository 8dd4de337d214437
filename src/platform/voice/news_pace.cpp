#include "platform/voice/news_pace.h"

namespace minas {

bool NewsPace::offer(const std::string& text, bool urgent, std::int64_t nowMs, std::string& say) {
  if (urgent || !said_ || nowMs - saidAt_ >= GAP_MS) {
    holding_ = false;
    held_.clear();
    said_ = true;
    saidAt_ = nowMs;
    say = text;
    return true;
  }
  held_ = text;
  holding_ = true;
  return false;
}

bool NewsPace::take(std::int64_t nowMs, std::string& say) {
  if (!holding_ || nowMs < dueMs()) return false;
  say = held_;
  holding_ = false;
  held_.clear();
  saidAt_ = nowMs;
  return true;
}

}  // namespace minas
