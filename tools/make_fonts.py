#!/usr/bin/env python3
"""Generate the CP437 glyph tables (8x16 for the text screen, 8x8 for text on
the graphics surface) from Debian's console-setup-linux console fonts.

Usage:
    tools/make_fonts.py [--fonts-dir DIR] [--out-dir DIR] [--preview PREFIX]

Each CP437 code is turned into its Unicode code point and looked up in the
fonts' Unicode tables, best family first (VGA, then Fixed, then the rest).
The box-drawing characters come as one set from a single font whose lines
join up. What no 8-row font has right is derived from the 8x16 glyph. The
script prints which font each code came from.

Writes src/platform/screen/fonts/font8x16.cpp and font8x8.cpp; with --preview also
PREFIX8x16.png and PREFIX8x8.png, a 16 x 16 grid of the 256 glyphs (row =
high nibble, column = low nibble). Standard library only, so it runs on any
machine with Python 3 and the console-setup-linux package.
"""

import argparse
import gzip
import itertools
import os
import struct
import sys
import unicodedata
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DEFAULT_FONTS_DIR = "/usr/share/consolefonts"
DEFAULT_OUT_DIR = os.path.join(REPO, "src", "platform", "screen", "fonts")

GLYPHS = 256
WIDTH = 8

# The IBM PC shows graphic symbols for the control codes; Python's cp437
# codec gives the control characters themselves, so these are spelled out.
CONTROL_SYMBOLS = "\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
HOUSE = 0x2302  # 0x7F

# Codes that stay empty whatever a font has there: NUL, space and NBSP.
BLANK_CODES = (0x00, 0x20, 0xFF)

# No VGA font has ► and ◄ under their CP437 code points, but some have the
# same shapes as ▶ and ◀; tried in each font right after the code point.
LOOKALIKES = {
    0x25BA: (0x25B6,),  # ► black right-pointing pointer -> ▶ triangle
    0x25C4: (0x25C0,),  # ◄ black left-pointing pointer -> ◀ triangle
}

# Families in order of preference: the VGA fonts are the IBM ROM look.
FAMILY_ORDER = ("VGA", "Fixed", "TerminusBoldVGA", "TerminusBold", "Terminus")
# Within a family, the charsets with the most IBM PC coverage first.
CHARSET_ORDER = ("Uni2", "Uni1", "Lat15", "Lat2", "Uni3", "FullGreek",
                 "FullCyrSlav", "Greek", "Lat38", "Lat7")


def wrong_in_8_rows(code_point):
    """The 8-pixel VGA fonts' Unicode tables send the Greek letters of CP437
    (0xE0-0xEE) to glyphs of other characters: Γ to ├, π to ≡, Σ to ╙, α to
    ß, δ to Σ ... So in 8 rows these are derived rather than looked up."""
    return 0x0391 <= code_point <= 0x03C9


def cp437_table():
    table = []
    for code in range(GLYPHS):
        if code < 0x20:
            table.append(ord(CONTROL_SYMBOLS[code]))
        elif code == 0x7F:
            table.append(HOUSE)
        else:
            table.append(ord(bytes([code]).decode("cp437")))
    # The game depends on these; fail loudly if the codec ever disagrees.
    assert table[0xFA] == 0x00B7 and table[0xF9] == 0x2219
    assert table[0xE1] == 0x00DF and table[0xFF] == 0x00A0
    return table


class Font:
    """An 8-pixel-wide console font: one byte per row, bit 7 leftmost.

    primary maps a code point to the glyph it heads in the Unicode table;
    the code points listed after it are stand-ins (e.g. ╔ drawn as ┌ in a
    256-glyph font) and are never used here.
    """

    def __init__(self, name, height, glyphs, primary):
        self.name = name
        self.height = height
        self.glyphs = glyphs
        self.primary = primary


def _psf1(data):
    mode, height = data[2], data[3]
    count = 512 if mode & 0x01 else 256
    has_table = mode & 0x06
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    primary = {}
    if has_table:
        pos = 4 + count * height
        for index in range(count):
            first = True
            while True:
                (value,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if value == 0xFFFF:
                    break
                if value == 0xFFFE:  # combining sequences follow
                    first = False
                    continue
                if first:
                    primary.setdefault(value, index)
                    first = False
    return 8, height, glyphs, primary


def _psf2(data):
    (_, _, header_size, flags, count, per_glyph, height,
     width) = struct.unpack_from("<8I", data)
    glyphs = [data[header_size + i * per_glyph:header_size + (i + 1) * per_glyph]
              for i in range(count)]
    primary = {}
    if flags & 0x01:
        pos = header_size + count * per_glyph
        for index in range(count):
            end = data.index(b"\xff", pos)
            singles = data[pos:end].split(b"\xfe")[0].decode("utf-8")
            if singles:
                primary.setdefault(ord(singles[0]), index)
            pos = end + 1
    return width, height, glyphs, primary


def load_font(path):
    with gzip.open(path) as packed:
        data = packed.read()
    if data[:2] == b"\x36\x04":
        width, height, glyphs, primary = _psf1(data)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        width, height, glyphs, primary = _psf2(data)
    else:
        return None
    if width != WIDTH:
        return None
    name = os.path.basename(path).split(".")[0]
    return Font(name, height, glyphs, primary)


def preference(name):
    charset, _, style = name.partition("-")
    family = style.rstrip("0123456789x")
    family_rank = (FAMILY_ORDER.index(family) if family in FAMILY_ORDER
                   else len(FAMILY_ORDER))
    charset_rank = (CHARSET_ORDER.index(charset) if charset in CHARSET_ORDER
                    else len(CHARSET_ORDER))
    return (family_rank, charset_rank, name)


def fonts_of_height(fonts_dir, height):
    fonts = []
    for entry in sorted(os.listdir(fonts_dir)):
        if not entry.endswith((".psf.gz", ".psfu.gz")):
            continue
        font = load_font(os.path.join(fonts_dir, entry))
        if font and font.height == height and font.primary:
            fonts.append(font)
    fonts.sort(key=lambda f: preference(f.name))
    return fonts


def pick(fonts, code_point):
    """First font (in preference order) with a glyph of its own for it.

    A look-alike in a preferred font beats the exact code point in a font of
    another design, so the set stays of one style."""
    for font in fonts:
        for candidate in (code_point,) + LOOKALIKES.get(code_point, ()):
            index = font.primary.get(candidate)
            if index is not None:
                note = "" if candidate == code_point else " as U+%04X" % candidate
                return bytes(font.glyphs[index]), font.name + note
    return None, None


def _strokes(rows):
    """Runs of equal, non-empty rows: the horizontal parts of a glyph."""
    runs = []
    for y, bits in enumerate(rows):
        if not bits:
            continue
        if runs and runs[-1][1] == y - 1 and rows[y - 1] == bits:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    return runs


def shrink(tall, height=8):
    """A glyph of `height` rows picked from the rows of a taller one.

    Every-other-row sampling loses one-pixel strokes and ORing row pairs
    merges close ones (the three bars of ≡), so every choice of rows is
    tried: the best keeps each stroke, keeps strokes that a gap separates
    apart, and stays nearest to even spacing, which keeps the glyph's place.
    """
    runs = _strokes(tall)
    run_of = {}
    for number, (first, last) in enumerate(runs):
        for y in range(first, last + 1):
            run_of[y] = number
    step = len(tall) / height
    best = None
    for rows in itertools.combinations(range(len(tall)), height):
        kept = {run_of[y] for y in rows if y in run_of}
        merged = sum(1 for a, b in zip(rows, rows[1:])
                     if a in run_of and b in run_of and run_of[a] != run_of[b]
                     and any(not tall[y] for y in range(a + 1, b)))
        # Row i aims at source row i * step, so the 8x16 middle line (row 7)
        # lands on row 4, where the 8x8 fonts draw ─.
        drift = sum((y - i * step) ** 2 for i, y in enumerate(rows))
        cost = (len(runs) - len(kept) + merged) * 1000 + drift
        if best is None or cost < best[0]:
            best = (cost, rows)
    return bytes(tall[y] for y in best[1])


ARM_WORDS = {"UP": ("up",), "DOWN": ("down",), "LEFT": ("left",),
             "RIGHT": ("right",), "VERTICAL": ("up", "down"),
             "HORIZONTAL": ("left", "right")}
WEIGHT_WORDS = {"LIGHT": "light", "SINGLE": "light", "DOUBLE": "double"}
# The plain lines whose ends every other box-drawing glyph has to meet.
VERTICALS = {"light": 0x2502, "double": 0x2551}
HORIZONTALS = {"light": 0x2500, "double": 0x2550}


def box_arms(code_point):
    """{arm: weight} for a box-drawing character, from its Unicode name
    ("BOX DRAWINGS DOWN SINGLE AND LEFT DOUBLE"); None for anything else."""
    name = unicodedata.name(chr(code_point), "")
    if not name.startswith("BOX DRAWINGS "):
        return None
    words = name.split()[2:]
    arms, pending, weight = {}, [], None
    if words[0] in WEIGHT_WORDS:  # "LIGHT DOWN AND RIGHT": one weight for all
        weight = WEIGHT_WORDS[words.pop(0)]
    for word in words:
        if word in ARM_WORDS:
            pending += ARM_WORDS[word]
            if weight:
                arms.update((arm, weight) for arm in ARM_WORDS[word])
        elif word in WEIGHT_WORDS and not weight:
            arms.update((arm, WEIGHT_WORDS[word]) for arm in pending)
            pending = []
        elif word != "AND":
            return None  # arcs, diagonals, heavy lines: not in CP437
    return arms


def joins_up(box):
    """True when each box-drawing glyph's ends meet the plain lines of the
    same set: its top and bottom rows are those of │ or ║ (or empty), its
    left and right columns those of ─ or ═ (or empty)."""
    def column(glyph, bit):
        return [row & bit for row in glyph]

    for code_point, glyph in box.items():
        arms = box_arms(code_point)
        for arm, edge in (("up", lambda g: g[0]), ("down", lambda g: g[-1]),
                          ("left", lambda g: column(g, 0x80)),
                          ("right", lambda g: column(g, 0x01))):
            lines = VERTICALS if arm in ("up", "down") else HORIZONTALS
            weight = arms.get(arm)
            expected = (edge(box[lines[weight]]) if weight
                        else edge(bytes(len(glyph))))
            if edge(glyph) != expected:
                return False
    return True


def pick_box_set(fonts, points, tall_box):
    """The box-drawing glyphs, taken together so that they join: from the
    first font that has them all and whose lines meet, or else derived from
    the 8x16 set. Several 8x8 fonts draw the mixed single/double glyphs with
    one-pixel lines that do not meet their own │ and ║."""
    for font in fonts:
        if all(p in font.primary for p in points):
            box = {p: bytes(font.glyphs[font.primary[p]]) for p in points}
            if joins_up(box):
                return box, font.name
    if tall_box is not None:
        box = {p: shrink(g) for p, g in tall_box.items()}
        if joins_up(box):
            return box, "derived from 8x16"
    return None, None


def build(fonts, height, table, tall=None, untrusted=lambda code_point: False):
    box_codes = [c for c in range(GLYPHS) if box_arms(table[c]) is not None]
    box_points = [table[c] for c in box_codes]
    box, box_source = pick_box_set(
        fonts, box_points,
        {table[c]: tall[c] for c in box_codes} if tall else None)
    if box is None:
        sys.exit("no %d-row box-drawing set whose lines join" % height)
    glyphs, sources = [], []
    for code in range(GLYPHS):
        if code in BLANK_CODES:
            glyph, source = bytes(height), "blank"
        elif code in box_codes:
            glyph, source = box[table[code]], box_source
        else:
            glyph, source = None, None
            if not untrusted(table[code]):
                glyph, source = pick(fonts, table[code])
            if glyph is None and tall is not None:
                glyph, source = shrink(tall[code]), "derived from 8x16"
        if glyph is None:
            sys.exit("no %d-row glyph for CP437 0x%02X (U+%04X)"
                     % (height, code, table[code]))
        glyphs.append(glyph)
        sources.append(source)
    # A font whose table points a code point at another character's glyph
    # shows up as two codes drawn alike; no two CP437 characters look alike.
    seen = {}
    for code, glyph in enumerate(glyphs):
        if any(glyph) and glyph in seen:
            sys.exit("%d-row glyphs of CP437 0x%02X (%s) and 0x%02X (%s) are "
                     "the same: a font maps one of them wrongly"
                     % (height, seen[glyph], sources[seen[glyph]], code,
                        sources[code]))
        seen.setdefault(glyph, code)
    return glyphs, sources


def ranges(codes):
    parts, start, prev = [], None, None
    for code in codes + [None]:
        if start is not None and (code is None or code != prev + 1):
            parts.append("%02X" % start if start == prev
                         else "%02X-%02X" % (start, prev))
            start = None
        if code is not None and start is None:
            start = code
        prev = code
    return " ".join(parts)


def summary(label, sources):
    by_source = {}
    for code, source in enumerate(sources):
        by_source.setdefault(source, []).append(code)
    print("%s:" % label)
    for source, codes in sorted(by_source.items(), key=lambda s: -len(s[1])):
        print("  %-32s %3d  %s" % (source, len(codes), ranges(codes)))


def c_comment(code, code_point):
    text = "0x%02X U+%04X" % (code, code_point)
    char = chr(code_point)
    if code in BLANK_CODES or not char.isprintable():
        return text
    # A trailing backslash would splice the next line into the comment.
    return text + " " + ("backslash" if char == "\\" else char)


# Where the tables come from and under which terms, the same words as in
# COPYING. The 16-row VGA fonts are built from u_vga16.bdf,
# and the 8-row table takes some glyphs from the 16-row one, so both carry
# that font's notice.
FONT_NOTICE = """\
// Generated by tools/make_fonts.py from the VGA console fonts of Debian's
// console-setup-linux package, which are built from the BDF font
// u_vga16.bdf. Do not edit; run the script instead.
//
// Copyright © 2000, 2001 by Dmitry Bolkhovityanov.  All Rights Reserved.
//
// Permission is hereby granted, free of charge, to any person obtaining a
// copy of this software and associated documentation files (the
// "Software"), to deal in the Software without restriction, including
// without limitation the rights to use, copy, modify, merge, publish,
// distribute, sublicense, and/or sell copies of the Software, and to permit
// persons to whom the Software is furnished to do so, subject to the
// following conditions:
//
// The above copyright notice and this permission notice shall be included
// in all copies or substantial portions of the Software.
//
// THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
// OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF
// MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.
// IN NO EVENT SHALL THE XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES
// OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE,
// ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR
// OTHER DEALINGS IN THE SOFTWARE.
//
// Except as contained in this notice, the name of Dmitry Bolkhovityanov
// shall not be used in advertising or otherwise to promote the sale, use
// or other dealings in this Software without prior written authorization
// from the Dmitry Bolkhovityanov."""


def write_source(path, name, height, glyphs, table):
    lines = FONT_NOTICE.splitlines() + [
        "// One byte per pixel row, top row first; bit 7 is the leftmost pixel.",
        "",
        '#include "fonts.h"',
        "",
        "namespace minas {",
        "",
        "// clang-format off",
        "extern const unsigned char %s[%d][%d] = {" % (name, GLYPHS, height),
    ]
    for code, glyph in enumerate(glyphs):
        row = ",".join("0x%02X" % b for b in glyph)
        lines.append("    {%s},  // %s" % (row, c_comment(code, table[code])))
    lines += ["};", "// clang-format on", "", "}  // namespace minas", ""]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def write_png(path, glyphs, height, scale=4):
    """Glyphs 16 to a row (256 make a 16 x 16 grid), white on black, grey
    cell borders, each pixel drawn `scale` times as wide and high."""
    cell_w, cell_h = WIDTH * scale + 1, height * scale + 1
    w, h = 16 * cell_w + 1, (len(glyphs) + 15) // 16 * cell_h + 1
    pixels = bytearray([80] * (w * h))
    for code, glyph in enumerate(glyphs):
        x0 = (code % 16) * cell_w + 1
        y0 = (code // 16) * cell_h + 1
        for y in range(height * scale):
            bits = glyph[y // scale]
            base = (y0 + y) * w + x0
            for x in range(WIDTH * scale):
                on = bits & (0x80 >> (x // scale))
                pixels[base + x] = 255 if on else 0
    raw = b"".join(b"\x00" + bytes(pixels[y * w:(y + 1) * w]) for y in range(h))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts-dir", default=DEFAULT_FONTS_DIR)
    parser.add_argument("--out-dir", default=DEFAULT_OUT_DIR)
    parser.add_argument("--preview", metavar="PREFIX",
                        help="also write PREFIX8x16.png and PREFIX8x8.png")
    args = parser.parse_args()

    if not os.path.isdir(args.fonts_dir):
        sys.exit("make_fonts.py: %s is missing: the fonts come from the "
                 "console-setup-linux package (bash tools/setup.sh installs it)"
                 % args.fonts_dir)
    table = cp437_table()
    fonts16 = fonts_of_height(args.fonts_dir, 16)
    fonts8 = fonts_of_height(args.fonts_dir, 8)
    if not fonts16 or not fonts8:
        sys.exit("no 8x16 or 8x8 fonts in %s (install console-setup-linux)"
                 % args.fonts_dir)

    tall, tall_sources = build(fonts16, 16, table)
    small, small_sources = build(fonts8, 8, table, tall, wrong_in_8_rows)
    summary("8x16", tall_sources)
    summary("8x8", small_sources)

    os.makedirs(args.out_dir, exist_ok=True)
    write_source(os.path.join(args.out_dir, "font8x16.cpp"), "FONT_8X16", 16,
                 tall, table)
    write_source(os.path.join(args.out_dir, "font8x8.cpp"), "FONT_8X8", 8,
                 small, table)
    if args.preview:
        write_png(args.preview + "8x16.png", tall, 16)
        write_png(args.preview + "8x8.png", small, 8)


if __name__ == "__main__":
    main()
