// What the terminal can show beyond text, asked of the terminal itself:
// sixel (attribute 4 of its primary device attributes) with its number of
// colour registers (XTSMGRAPHICS), the kitty graphics protocol (a query
// action it answers), the pixel size of its text area (CSI 14 t) and
// whether it reports the mouse in pixels (DECRQM of mode 1016). Every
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
};

// The kitty query names image 31 with one pixel: it is never shown.
inline constexpr char CAPABILITY_QUERIES[] =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[?1;1;0S"
    "\x1b[14t"
    "\x1b[?1016$p"
    "\x1b[c";

// Reads one reply; true when it was the last one (the device attributes).
bool noteCapabilityReply(std::string_view reply, TerminalCapabilities& capabilities);

// Where the keys and mouse events typed while the replies come go.
class TerminalInputSink {
 public:
  virtual ~TerminalInputSink() = default;
  virtual void take(const TerminalInput& input) = 0;
};

// Sends the queries on `outputFd` and reads the replies from `inputFd`
// through `parser` until the device attributes come or `waitMs` passed (a
// terminal that answers nothing, or a line that lost the reply). Other
// input read meanwhile goes to `sink`.
TerminalCapabilities queryCapabilities(int inputFd, int outputFd, TerminalInputParser& parser, TerminalInputSink& sink,
                                       int waitMs);

}  // namespace minas
