#include "platform/voice/news_pace.h"

#include <string_view>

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

std::string spokenText(const std::string& news) {
  std::string text;
  std::string_view rest = news;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
    if (std::string_view(".!?:;").find(line.back()) == std::string_view::npos) text += '.';
  }
  return text;
}

}  // namespace minas
