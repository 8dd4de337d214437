/*
 * Sends a batch of queries to the terminal and turns the replies into a TerminalCapabilities.
 * queryCapabilities writes the batch, switches the parser to expecting replies, and runs
 * readReplies, which feeds it raw bytes until enough final answers or a deadline arrive.
 * noteCapabilityReply tells the replies apart by their first and last bytes. A query left
 * unanswered keeps its field's default, so a partial result is still usable.
 */
#include "platform/terminal/capabilities.h"

#include <poll.h>
#include <unistd.h>

#include "platform/system/clock.h"
#include "platform/terminal/terminal_session.h"

namespace minas {

namespace {

// The numbers of "a;b;c" after `prefix`, up to `capacity`; how many.
int numbers(std::string_view params, int* out, int capacity) {
  // -1 marks a field without digits: "1;;5c" gives 1, -1, 5. Numbers past `capacity` are dropped,
  // so a full count means "at least that many".
  int count = 0;
  int value = -1;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      value = appendDigit(value < 0 ? 0 : value, c);
    } else if (c == ';') {
      if (count < capacity) out[count++] = value;
      value = -1;
    } else {
      break;
    }
  }
  if (value >= 0 && count < capacity) out[count++] = value;
  return count;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
// The size test comes first because the subtraction would wrap around on a shorter string.
bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

constexpr int MAX_NUMBERS = 32;
constexpr int SIZE_MAX_16 = 0xFFFF;

int sizeOf(int n) { return n < SIZE_MAX_16 ? n : SIZE_MAX_16; }

// A field left empty (-1) makes the reply no answer.
bool allGiven(const int* n, int count) {
  for (int i = 0; i < count; ++i) {
    if (n[i] < 0) return false;
  }
  return true;
}
constexpr int SIXEL_ATTRIBUTE = 4;

}  // namespace

bool noteCapabilityReply(std::string_view reply, TerminalCapabilities& capabilities) {
  int n[MAX_NUMBERS];
  if (startsWith(reply, "\x1b[?") && endsWith(reply, "c")) {
    // "\x1b[?62;4c" gives 62 and 4, hence sixel. With two such replies, as under tmux, sixel stays
    // true once either names it.
    const int count = numbers(reply.substr(3), n, MAX_NUMBERS);
    // The first number is the terminal's class; the attributes follow.
    for (int i = 1; i < count; ++i) capabilities.sixel = capabilities.sixel || n[i] == SIXEL_ATTRIBUTE;
    capabilities.answered = true;
    return true;
  }
  if (startsWith(reply, "\x1b[?1;") && endsWith(reply, "S")) {
    // Item 1 (colour registers), status 0 (success), the value.
    if (numbers(reply.substr(3), n, 3) == 3 && allGiven(n, 3) && n[1] == 0) capabilities.colorRegisters = sizeOf(n[2]);
  } else if (startsWith(reply, "\x1b[4;") && endsWith(reply, "t")) {
    // Height comes before width: "\x1b[4;480;640t" is 640 wide and 480 high.
    if (numbers(reply.substr(2), n, 3) == 3 && allGiven(n, 3)) {
      capabilities.pixelHeight = sizeOf(n[1]);
      capabilities.pixelWidth = sizeOf(n[2]);
    }
  } else if (startsWith(reply, "\x1b[?1016;") && endsWith(reply, "$y")) {
    // 1 set, 2 reset: the terminal knows the mode. 0 unknown, 4 never.
    if (numbers(reply.substr(3), n, 2) == 2) capabilities.pixelMouse = n[1] == 1 || n[1] == 2;
  } else if (startsWith(reply, "\x1b[?") && endsWith(reply, "u")) {
    // The flags in force, which the game pushes its own over.
    capabilities.keyboardProtocol = true;
  } else if (startsWith(reply, "\x1b_Gi=31;")) {
    capabilities.kitty = reply.find(";OK") != std::string_view::npos;
  }
  return false;
}

namespace {

TerminalCapabilities readReplies(int inputFd, const CapabilityQuery& query, TerminalInputParser& parser,
                                 TerminalInputSink& sink) {
  TerminalCapabilities capabilities;
  // One deadline covers the whole wait for an answer; other input does not extend it.
  std::int64_t end = getSteadyMilliseconds() + query.waitMs;
  int answers = 0;
  for (;;) {
    TerminalInput input;
    while (parser.next(input, getSteadyMilliseconds())) {
      if (input.kind != TerminalInput::REPLY) {
        sink.take(input);
      } else if (noteCapabilityReply(input.reply, capabilities)) {
        // Input still in the parser stays there for the caller's next read.
        if (++answers == query.answers) return capabilities;
        // Counted from now, so it may also shorten the wait: a first answer after 50 ms moves the
        // end from 1000 to 350 ms.
        end = getSteadyMilliseconds() + query.laterWaitMs;
      }
    }
    const std::int64_t now = getSteadyMilliseconds();
    if (now >= end) return capabilities;
    pollfd p{inputFd, POLLIN, 0};
    // The timeout is above 0 here, since a negative one would wait forever. A timeout or a signal
    // goes round again to the deadline check.
    if (poll(&p, 1, static_cast<int>(end - now)) <= 0) continue;
    char bytes[512];
    const ssize_t n = ::read(inputFd, bytes, sizeof bytes);
    if (n <= 0) return capabilities;
    parser.feed(std::string_view(bytes, static_cast<std::size_t>(n)), getSteadyMilliseconds());
  }
}

}  // namespace

bool asksCapabilities(const char* term) { return term == nullptr || std::string_view(term).substr(0, 5) != "linux"; }

TerminalCapabilities queryCapabilities(int inputFd, int outputFd, const CapabilityQuery& query,
                                       TerminalInputParser& parser, TerminalInputSink& sink) {
  if (!writeToTerminal(outputFd, query.queries.data(), query.queries.size())) return TerminalCapabilities{};
  parser.awaitReplies(true);
  const TerminalCapabilities got = readReplies(inputFd, query, parser, sink);
  // Reached however readReplies ends, so the parser is never left expecting replies.
  parser.awaitReplies(false);
  return got;
}

}  // namespace minas
