/*
 * Keeps one update in queue_, with sent_ marking how far the terminal took it, so a later flush()
 * resumes there.
 */
#include "platform/terminal/terminal_output.h"

#include "platform/terminal/terminal_session.h"

namespace minas {

bool TerminalOutput::send(std::string_view update) {
  if (gone_) return false;
  // Once stalled, updates drop without another wait until flush() empties the queue or discard()
  // replaces it.
  if (waiting() && (stalled_ || !flush(UPDATE_WAIT_MS))) {
    stalled_ = true;
    return false;
  }
  queue_.assign(update);
  sent_ = 0;
  flush(UPDATE_WAIT_MS);
  return !gone_;
}

bool TerminalOutput::flush(int waitMs) {
  if (waiting() && !gone_) {
    const long n = writeToTerminalWithin(fd_, queue_.data() + sent_, queue_.size() - sent_, waitMs);
    if (n < 0) {
      gone_ = true;
      queue_.clear();
      sent_ = 0;
    } else {
      sent_ += static_cast<std::size_t>(n);
    }
  }
  noteOutputCut(waiting());
  if (waiting()) return false;
  stalled_ = false;
  return true;
}

void TerminalOutput::discard() {
  stalled_ = false;
  if (!waiting()) return;
  // The terminator waits like an update, so the next send() writes it first.
  queue_.assign("\x1b\\");
  sent_ = 0;
  noteOutputCut(true);
}

}  // namespace minas
