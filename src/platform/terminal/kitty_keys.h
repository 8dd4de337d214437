// Keys as kitty's keyboard protocol reports them, when the terminal takes
// it (kitty, foot, WezTerm, Ghostty): every key an escape code, with the
// text it types and the key it is on a US layout, so the number row's keys
// are known by their digits whatever the layout types with them.
#pragma once

#include <string_view>

#include "platform/terminal/input_parser.h"

namespace minas {

// Reporting flags: disambiguate (1), alternate keys (4), every key as an
// escape code (8), the text typed (16). Not release events (2): a key is
// one press. With 8 the terminal sends Ctrl+C and Ctrl+Z as codes, not as
// the bytes the tty makes signals of: the parser gives them as signals.
inline constexpr char KEYBOARD_PROTOCOL_PUSH[] = "\x1b[>29u";
inline constexpr char KEYBOARD_PROTOCOL_POP[] = "\x1b[<u";

// The parameters of "CSI ... final", as numbers by field (';') and part
// (':'); -1 for a part left empty or not there.
struct CsiFields {
  static constexpr int FIELDS = 3, PARTS = 4;
  int n[FIELDS][PARTS];
  bool read(std::string_view params);
  // The modifier bits (Shift 1, Alt 2, Ctrl 4...) of the second field.
  int modifiers() const { return n[1][0] > 1 ? n[1][0] - 1 : 0; }
  // A key let go (event type 3), which only the game's presses matter for.
  bool release() const { return n[1][1] == 3; }
};

inline constexpr int MODIFIER_SHIFT = 1;
inline constexpr int MODIFIER_ALT = 2;
inline constexpr int MODIFIER_CTRL = 4;

// "CSI key:shifted:base ; modifiers:event ; text u" as the game's key, or
// as the signal the tty would have raised for it; nothing for a release or
// a key the game has no use for (Shift alone, media keys).
void decodeKittyKey(const CsiFields& fields, TerminalInput& input);

}  // namespace minas
