/*
 * Works out ahead of time which bytes show each code page 437 character, so that drawing needs
 * only a search. The name from localeCodeset goes to charsetFor, which tries iconv, then the
 * terminal's line-drawing pairs, then asciiFold for each of the 256 characters, and sorts the
 * result by Unicode value. appendCharacter relies on that order for its binary search, and passes
 * the table by when the set is UTF-8.
 */
#include "platform/terminal/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstring>

#include "platform/terminal/terminal_canvas.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace minas {

namespace {

// clang-format off
// Bytes 1 to 31 (the PC's symbols), then 128 to 255.
constexpr std::string_view FOLD_LOW = "ooHDCS.oOoMF!!*><|!PS-|^v><L-^v";
// Indexed by the byte less 128: '═' is byte 205, so place 77, which holds '='.
constexpr std::string_view FOLD_HIGH =
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--24!<>" ":#@|++++++|+++++"
    "++++-++++++++=++" "+++++++++++#####" "aBGpSsutFTOd8fen" "=+><()/=o..Vn2# ";
// clang-format on
static_assert(FOLD_LOW.size() == 31 && FOLD_HIGH.size() == 128);
constexpr char HOUSE_FOLD = '^';  // byte 127
// The byte order is named so that a char32_t can go to iconv as it lies in memory, without a byte
// order mark.
constexpr const char* UTF32 = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "UTF-32LE" : "UTF-32BE";

// The VT100 line-drawing character for a box or block character.
struct LineCharacter {
  char32_t ch;
  char vt100;
};
// Double and mixed lines share the single line's character, as the VT100 set has only single ones.
constexpr LineCharacter LINE_CHARACTERS[] = {
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'}, {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'}, {U'┐', 'k'},
    {U'╗', 'k'}, {U'╕', 'k'}, {U'╖', 'k'}, {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'}, {U'┘', 'j'}, {U'╝', 'j'},
    {U'╛', 'j'}, {U'╜', 'j'}, {U'├', 't'}, {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'}, {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'},
    {U'╢', 'u'}, {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'}, {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'}, {U'╨', 'v'},
    {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'░', 'h'}, {U'█', '0'}, {U'♦', '`'},
    {U'°', 'f'}, {U'±', 'g'}, {U'·', '~'}, {U'∙', '~'}, {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'}, {U'£', '}'},
};

// The terminal's character for VT100 line character `vt100`, 0 when its
// pairs have none.
char terminalLineCharacter(std::string_view pairs, char vt100) {
  // Keys stand at the even places, so stepping by two keeps a terminal's own character from being
  // taken for a key. An odd character at the end is passed over.
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == vt100) return pairs[i + 1];
  }
  return 0;
}

bool inLineDrawing(char32_t ch, std::string_view pairs, char& out) {
  for (const LineCharacter& l : LINE_CHARACTERS) {
    if (l.ch == ch) {
      out = terminalLineCharacter(pairs, l.vt100);
      return out != 0;
    }
  }
  return false;
}

// `ch` in the set `cd` converts to from UTF-32; false when the set lacks it
// or gives a control character for it.
bool convert(iconv_t cd, char32_t ch, CharsetEntry& e) {
  char32_t in = ch;
  char* inBytes = reinterpret_cast<char*>(&in);
  std::size_t inLeft = sizeof in;
  char* outBytes = e.bytes;
  std::size_t outLeft = sizeof e.bytes;
  // Puts the descriptor back in its initial state, since one descriptor serves all the characters
  // and a failed call may leave it part-way.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inBytes, &inLeft, &outBytes, &outLeft) == static_cast<std::size_t>(-1)) return false;
  e.length = static_cast<std::uint8_t>(sizeof e.bytes - outLeft);
  // A lone byte below 0x20 would act on the terminal instead of showing, so the caller falls back
  // as if the set lacked the character.
  return e.length > 0 && !(e.length == 1 && static_cast<unsigned char>(e.bytes[0]) < 0x20);
}

void setOne(CharsetEntry& e, char c, bool lineDrawing) {
  e.bytes[0] = c;
  e.length = 1;
  e.lineDrawing = lineDrawing;
}

// Needs the entries sorted by `ch`, as charsetFor leaves them for a set other than UTF-8.
const CharsetEntry* find(const TerminalCharset& charset, char32_t ch) {
  const CharsetEntry* end = charset.entries + 256;
  const CharsetEntry* e =
      std::lower_bound(charset.entries, end, ch, [](const CharsetEntry& a, char32_t c) { return a.ch < c; });
  return e != end && e->ch == ch ? e : nullptr;
}

bool isUtf8(std::string_view codeset) { return codeset == "UTF-8" || codeset == "utf8" || codeset == "UTF8"; }

}  // namespace

char asciiFold(unsigned char cp437) {
  if (cp437 >= 0x20 && cp437 < 0x7F) return static_cast<char>(cp437);
  // Taken out before the next test, which would index FOLD_LOW at -1 for it.
  if (cp437 == 0) return ' ';
  if (cp437 < 0x20) return FOLD_LOW[cp437 - 1];
  if (cp437 == 0x7F) return HOUSE_FOLD;
  return FOLD_HIGH[cp437 - 0x80];
}

TerminalCharset charsetFor(std::string_view codeset, const TerminalDescription& terminal) {
  TerminalCharset charset;
  const std::string_view lineDrawing = terminal.lineDrawing;
  if (!terminal.enterLineDrawing.empty()) charset.enterLineDrawing = terminal.enterLineDrawing;
  if (!terminal.leaveLineDrawing.empty()) charset.leaveLineDrawing = terminal.leaveLineDrawing;
  charset.utf8 = isUtf8(codeset);
  // The entries stay empty here, as appendCharacter encodes UTF-8 without them.
  if (charset.utf8) return charset;
  const std::string name(codeset);
  const iconv_t cd = iconv_open(name.c_str(), UTF32);
  for (int i = 0; i < 256; ++i) {
    CharsetEntry& e = charset.entries[i];
    e.ch = CP437_TO_UNICODE[i];
    char vt100 = 0;
    // Without a descriptor each character takes the fallbacks below. A failed convert may have
    // written to `e.bytes`; setOne then sets the first byte and the length anew.
    if (cd != reinterpret_cast<iconv_t>(-1) && convert(cd, e.ch, e)) continue;
    if (inLineDrawing(e.ch, lineDrawing, vt100)) {
      setOne(e, vt100, true);
    } else {
      setOne(e, asciiFold(static_cast<unsigned char>(i)), false);
    }
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  // Sorted only after the loop, where asciiFold needs `i` to be the code page 437 byte.
  std::sort(charset.entries, charset.entries + 256,
            [](const CharsetEntry& a, const CharsetEntry& b) { return a.ch < b.ch; });
  return charset;
}

std::string localeCodeset() {
  // Asked of the environment's locale, and the program's left as it was.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because the next setlocale call may overwrite the string it points to.
  const std::string saved = current ? current : "C";
  std::string codeset = "ANSI_X3.4-1968";
  // The name is copied before the old locale comes back, as nl_langinfo's answer may not outlast
  // the change. If the environment's locale cannot be set, plain ASCII's name stays.
  if (std::setlocale(LC_CTYPE, "") != nullptr) codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, saved.c_str());
  return codeset;
}

void appendCharacter(const TerminalCharset& charset, char32_t c, std::string& out) {
  if (c < 0x20) c = U' ';
  if (charset.utf8) {
    appendUtf8(c, out);
    return;
  }
  if (c < 0x7F) {
    out += static_cast<char>(c);
    return;
  }
  const CharsetEntry* e = find(charset, c);
  if (e == nullptr) {
    out += '?';
    return;
  }
  // Each line character switches the set in and out for itself, so no call leaves the terminal in
  // line drawing for the text that follows.
  if (e->lineDrawing) out += charset.enterLineDrawing;
  out.append(e->bytes, e->length);
  if (e->lineDrawing) out += charset.leaveLineDrawing;
}

}  // namespace minas
