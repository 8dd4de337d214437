// The window's voice: what the screen says in words (the page's words),
// spoken through speech-dispatcher, the service screen readers speak
// through, so that the player's own voice, rate and language apply. Each
// utterance cancels the one before (a newer move replaces the last); the end
// of a game has the higher priority. Only the window links this room.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace minas {

struct ScreenWords;

class Voice {
 public:
  virtual ~Voice() = default;
  // The news of `words`, said now or held for a moment (news_pace.h).
  virtual void tell(const ScreenWords& words, std::int64_t nowMs) = 0;
  // When held news is due, on the same clock; -1 when none is held.
  virtual std::int64_t dueMs() const = 0;
  // Says the held news once it is due.
  virtual void sayDue(std::int64_t nowMs) = 0;
  // Says `text`, the screen read aloud at the player's asking, as news that
  // is not a move.
  virtual void read(const std::string& text, std::int64_t nowMs) = 0;
};

// A voice on speech-dispatcher, or nullptr, said in one line on stderr,
// when it cannot be reached.
std::unique_ptr<Voice> openVoice();

}  // namespace minas
