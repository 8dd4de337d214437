// What the terminal back end sends, one update at a time, without holding
// the game: an update goes out as far as the terminal takes it within
// UPDATE_WAIT_MS and the rest while the game waits for input. A terminal
// that does not read for long (a frozen SSH client, a stopped terminal, a
// full pty) loses the updates meanwhile, not the game: the caller draws
// everything anew once it reads again.
#pragma once

#include <string>
#include <string_view>

namespace minas {

class TerminalOutput {
 public:
  // What a terminal that reads at all takes of a picture in one go.
  static constexpr int UPDATE_WAIT_MS = 500;

  explicit TerminalOutput(int fd) : fd_(fd) {}

  // True when an update sent now would be dropped: the last one is still
  // waiting after a wait of its own. Nothing need be made for it then.
  bool stalled() const { return stalled_; }
  // Sends `update` after what still waits; false when it was dropped (the
  // terminal did not read the last one meanwhile) or the terminal is gone.
  bool send(std::string_view update);
  // Writes more of what waits, waiting at most `waitMs`; true when nothing
  // waits any more.
  bool flush(int waitMs);
  bool waiting() const { return sent_ < queue_.size(); }
  // What still waits is of no use any more (everything is drawn anew):
  // only what ends a sequence the terminal was left inside of goes.
  void discard();
  int fd() const { return fd_; }

 private:
  int fd_;
  std::string queue_;
  std::size_t sent_ = 0;
  bool stalled_ = false;
  bool gone_ = false;
};

}  // namespace minas
