// What the terminal can show beyond text, asked of the terminal itself:
// sixel (attribute 4 of its primary device attributes) with its number of
// colour registers (XTSMGRAPHICS), the kitty graphics protocol (a query
// action it answers), the pixel size of its text area (CSI 14 t) and
// whether it reports the mouse in pixels (DECRQM of mode 1016), whether it
// takes kitty's keyboard protocol (CSI ? u, answered with its flags). Every
// terminal answers the device attributes, and it is asked last: once its
// reply is in, every other reply that was coming has come.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/terminal/input_parser.h"

namespace minas {

struct TerminalCapabilities {
  bool answered = false;  // the device attributes came back
  bool sixel = false;
  int colorRegisters = 0;
  bool kitty = false;
  int pixelWidth = 0, pixelHeight = 0;  // of the text area, 0 unknown
  bool pixelMouse = false;
  bool keyboardProtocol = false;  // kitty's (platform/terminal/kitty_keys.h)
};

// The kitty query names image 31 with one pixel: it is never shown.
inline constexpr char CAPABILITY_QUERIES[] =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[?1;1;0S"
    "\x1b[14t"
    "\x1b[?1016$p"
    "\x1b[?u"
    "\x1b[c";

// Inside tmux the terminal around it is asked, through tmux's passthrough
// (its option allow-passthrough): tmux itself has no sixel, and kitty's
// graphics are not asked for, nor its keyboard protocol: the keys come
// through tmux. tmux answers the last, unwrapped, device
// attributes itself at once; the terminal's own come after them when the
// passthrough lets the questions through.
inline constexpr char TMUX_CAPABILITY_QUERIES[] =
    "\x1bPtmux;\x1b\x1b[?1;1;0S\x1b\\"
    "\x1bPtmux;\x1b\x1b[14t\x1b\\"
    "\x1bPtmux;\x1b\x1b[c\x1b\\"
    "\x1b[c";
// How long the terminal around tmux is waited for after tmux's own answer.
inline constexpr int OUTER_TERMINAL_WAIT_MS = 300;

// Reads one reply; true when it was the last one (the device attributes).
// Sizes and counts are held at what the kernel's window size can say.
bool noteCapabilityReply(std::string_view reply, TerminalCapabilities& capabilities);

struct CapabilityQuery {
  std::string_view queries;
  int answers = 1;      // device attributes replies that end the wait
  int waitMs = 0;       // for the first of them
  int laterWaitMs = 0;  // for each further one
};

// Long enough for a reply over a slow line, short enough not to be noticed
// at the start when a terminal answers nothing.
inline constexpr int QUERY_WAIT_MS = 1000;
// False for the Linux console (TERM "linux", "linux-16color"...): it has
// none of these, and shows the questions it does not know as text, which
// a console reader (speakup, fenrir) then speaks.
bool asksCapabilities(const char* term);

inline constexpr CapabilityQuery TERMINAL_QUERY{CAPABILITY_QUERIES, 1, QUERY_WAIT_MS, 0};
inline constexpr CapabilityQuery TMUX_QUERY{TMUX_CAPABILITY_QUERIES, 2, QUERY_WAIT_MS, OUTER_TERMINAL_WAIT_MS};

// Sends the queries on `outputFd` and reads the replies from `inputFd`
// through `parser` until the device attributes came as often as asked, or
// the wait for one of them ran out (a terminal that answers nothing, a
// line that lost the reply). Other input read meanwhile goes to `sink`.
TerminalCapabilities queryCapabilities(int inputFd, int outputFd, const CapabilityQuery& query,
                                       TerminalInputParser& parser, TerminalInputSink& sink);

}  // namespace minas
