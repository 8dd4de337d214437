/*
 * Speaks the screen's words through speech-dispatcher, at a pace that quick keys cannot outrun.
 * News from tell and read goes through pace_, which either hands the text back to be said now or
 * holds it; held text comes out when the caller, guided by dueMs, calls sayDue. The times passed
 * in must share one clock.
 */
#include "platform/voice/voice.h"

#include <libspeechd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/screen/screen_narration.h"
#include "platform/voice/news_pace.h"

namespace minas {

namespace {

class SpeechDispatcherVoice final : public Voice {
 public:
  // Takes over the connection: the destructor closes it.
  explicit SpeechDispatcherVoice(SPDConnection* connection) : connection_(connection) {
    spd_set_language(connection_, "es");
  }
  ~SpeechDispatcherVoice() override {
    spd_cancel(connection_);
    spd_close(connection_);
  }

  void tell(const ScreenWords& words, std::int64_t nowMs) override {
    // Empty words must stop here, since any offer, even of nothing, puts off the held news.
    if (words.speech.empty()) return;
    std::string text;
    // Moves at 0, 100 and 200 ms: the first is said, the second held, then replaced by the third,
    // which is due at 350.
    if (pace_.offer(words.speech, words.urgent, words.kind == SpeechKind::MOVE, nowMs, text)) say(text, words.urgent);
  }

  std::int64_t dueMs() const override { return pace_.dueMs(); }

  void sayDue(std::int64_t nowMs) override {
    std::string text;
    // Never urgent: the pace gives urgent news back at once and holds only the rest.
    if (pace_.take(nowMs, text)) say(text, false);
  }

  void read(const std::string& text, std::int64_t nowMs) override {
    std::string said;
    if (!text.empty() && pace_.offer(text, false, false, nowMs, said)) say(said, false);
  }

 private:
  // What is still being said of the screen is out of date.
  void say(const std::string& text, bool urgent) {
    spd_cancel(connection_);
    spd_say(connection_, urgent ? SPD_MESSAGE : SPD_TEXT, text.c_str());
  }

  SPDConnection* connection_;
  NewsPace pace_;
};

// The library's reason, which spans lines, as one line.
std::string oneLine(const char* text) {
  std::string line;
  for (const char* c = text; *c != '\0'; ++c) {
    const bool blank = std::isspace(static_cast<unsigned char>(*c)) != 0;
    // Leading blanks and repeats are skipped, so "no\n  server\n" becomes "no server".
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : *c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

std::unique_ptr<Voice> openVoice() {
  char* error = nullptr;
  SPDConnection* connection = spd_open2("minas", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
  if (connection == nullptr) {
    const std::string reason = oneLine(error != nullptr ? error : "no reason given");
    std::fprintf(stderr, "minas: no speech: speech-dispatcher cannot be reached (%s); the game goes on silently\n",
                 reason.c_str());
    std::free(error);
    return nullptr;
  }
  // The error text is the caller's to free on both paths; freeing null does nothing.
  std::free(error);
  return std::make_unique<SpeechDispatcherVoice>(connection);
}

}  // namespace minas
