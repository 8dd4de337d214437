// Any bytes as what a terminal sends: keys in the legacy forms and in
// kitty's protocol, mouse reports, replies to the capability queries,
// strings of any kind, cut into reads anywhere. Nothing may crash or
// overflow; every input must be one the game can take; and the reads'
// cuts must change nothing: a sequence cut by a read waits for its rest.
// A string's opening (Escape and P, X, ], ^ or _) is the exception where
// no reply is awaited: there a string is one only when it ends in the
// read it starts in, and Alt with its letter otherwise, so cuts may
// change what such bytes give.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/input_parser.h"

namespace {

using namespace minas;

// The input: 1 byte of settings (pixel mouse, replies awaited, a seed for
// the reads' lengths), then the terminal's bytes.
constexpr std::size_t HEADER_SIZE = 1;
// Long after every wait: what is unfinished then is given up on.
constexpr std::int64_t LATER = 100000;

void check(bool holds, const char* what) { fuzzCheck(holds, "terminal_input_fuzz", what); }

bool opensAString(std::string_view bytes) {
  for (std::size_t at = bytes.find('\x1b'); at != std::string_view::npos; at = bytes.find('\x1b', at + 1)) {
    if (at + 1 < bytes.size() && std::string_view("PX]^_").find(bytes[at + 1]) != std::string_view::npos) return true;
  }
  return false;
}

void checkInput(const TerminalInput& input, TerminalCapabilities& capabilities) {
  switch (input.kind) {
    case TerminalInput::KEY:
      check(input.key.action == KeyPress::CODE || input.key.action == KeyPress::EXTENDED, "a key of no kind");
      break;
    case TerminalInput::MOUSE_MOVE:
    case TerminalInput::MOUSE_PRESS:
      check(input.x >= 0 && input.y >= 0 && input.x < CSI_NUMBER_MAX && input.y < CSI_NUMBER_MAX,
            "a mouse place out of range");
      break;
    case TerminalInput::REPLY:
      check(!input.reply.empty() && input.reply[0] == '\x1b', "a reply that is no sequence");
      check(input.reply.size() <= TerminalInputParser::SEQUENCE_CAPACITY, "a reply longer than is held");
      noteCapabilityReply(input.reply, capabilities);
      break;
    case TerminalInput::SIGNAL:
      check(input.signal == SIGINT || input.signal == SIGTSTP || input.signal == SIGQUIT, "a signal no key raises");
      break;
    case TerminalInput::NONE:
      check(false, "an input of no kind");
  }
}

// One line per input, to compare two readings.
void describe(const TerminalInput& input, std::string& out) {
  out += std::to_string(input.kind) + ':';
  if (input.kind == TerminalInput::KEY) {
    out += std::to_string(input.key.action) + ',' + std::to_string(input.key.code) + ',' +
           std::to_string(input.key.rowDigit);
  } else if (input.kind == TerminalInput::REPLY) {
    out += input.reply;
  } else {
    out += std::to_string(input.x) + ',' + std::to_string(input.y) + ',' + std::to_string(input.signal) + ',' +
           std::to_string(static_cast<int>(input.button));
  }
  out += '\n';
}

struct Reading {
  std::string inputs;
  TerminalCapabilities capabilities;
};

void takeAll(TerminalInputParser& parser, std::int64_t now, Reading& reading) {
  TerminalInput input;
  while (parser.next(input, now)) {
    checkInput(input, reading.capabilities);
    describe(input, reading.inputs);
  }
}

// The bytes in reads of lengths from `seed`, each a millisecond after the
// last: well within every wait.
Reading read(std::string_view bytes, std::uint8_t settings, bool cut) {
  TerminalInputParser parser;
  parser.setPixelMouse((settings & 1) != 0);
  parser.awaitReplies((settings & 2) != 0);
  Reading reading;
  std::uint32_t seed = settings | 0x9E3779B9u;
  std::int64_t now = 0;
  while (!bytes.empty()) {
    seed = seed * 1664525u + 1013904223u;
    const std::size_t length = cut ? 1 + (seed >> 24) % 17 : bytes.size();
    parser.feed(bytes.substr(0, length), ++now);
    takeAll(parser, now, reading);
    bytes.remove_prefix(length < bytes.size() ? length : bytes.size());
  }
  takeAll(parser, now + LATER, reading);
  check(parser.deadline() == -1, "something unfinished after every wait");
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < HEADER_SIZE) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + HEADER_SIZE, size - HEADER_SIZE);
  const Reading whole = read(bytes, data[0], false);
  const Reading cut = read(bytes, data[0], true);
  const bool awaited = (data[0] & 2) != 0;
  if (awaited || !opensAString(bytes)) check(whole.inputs == cut.inputs, "reads cut elsewhere gave other inputs");
  const TerminalCapabilities& c = whole.capabilities;
  check(c.pixelWidth >= 0 && c.pixelWidth <= 0xFFFF && c.pixelHeight >= 0 && c.pixelHeight <= 0xFFFF,
        "a text area beyond what a window size holds");
  check(c.colorRegisters >= 0 && c.colorRegisters <= 0xFFFF, "colour registers beyond count");
  return 0;
}
