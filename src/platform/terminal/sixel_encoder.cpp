#include "platform/terminal/sixel_encoder.h"

#include <cstdint>
#include <cstring>

namespace minas {

namespace {

constexpr int BAND = 6;  // rows a sixel character covers
constexpr char SIXEL_BASE = '?';
// A run this long is cheaper as "!count" than as the characters.
constexpr int MIN_REPEAT = 4;

void appendNumber(int n, std::string& out) { out += std::to_string(n); }

int percent(std::uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

void appendRun(char c, int count, std::string& out) {
  if (count >= MIN_REPEAT) {
    out += '!';
    appendNumber(count, out);
    out += c;
  } else {
    out.append(static_cast<std::size_t>(count), c);
  }
}

// One colour's characters across the band; empty columns at the end are left out.
void appendColorRow(const std::uint8_t* bits, int width, std::string& out) {
  int end = width;
  while (end > 0 && bits[end - 1] == 0) --end;
  for (int x = 0; x < end;) {
    int run = 1;
    while (x + run < end && bits[x + run] == bits[x]) ++run;
    appendRun(static_cast<char>(SIXEL_BASE + bits[x]), run, out);
    x += run;
  }
}

void appendColorDefinition(int reg, std::uint32_t rgb, std::string& out) {
  out += '#';
  appendNumber(reg, out);
  out += ";2;";
  appendNumber(percent(rgb >> 16 & 0xFF), out);
  out += ';';
  appendNumber(percent(rgb >> 8 & 0xFF), out);
  out += ';';
  appendNumber(percent(rgb & 0xFF), out);
}

}  // namespace

void SixelEncoder::assignRegisters(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  std::vector<bool> used(FRAME_COLORS, false);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) used[picture.at(x, y)] = true;
  }
  registerOf_.assign(FRAME_COLORS, -1);
  registerColor_.clear();
  for (int i = 0; i < FRAME_COLORS; ++i) {
    if (!used[i]) continue;
    if (static_cast<int>(registerColor_.size()) < SIXEL_REGISTERS) {
      registerOf_[i] = static_cast<int>(registerColor_.size());
      registerColor_.push_back(picture.rgb[i]);
      appendColorDefinition(registerOf_[i], picture.rgb[i], out);
      continue;
    }
    // More colours than registers (the whole palette and text colours
    // besides): the nearest one defined stands in.
    int best = 0;
    for (int r = 1; r < SIXEL_REGISTERS; ++r) {
      if (colorDistance(registerColor_[r], picture.rgb[i]) < colorDistance(registerColor_[best], picture.rgb[i]))
        best = r;
    }
    registerOf_[i] = best;
  }
}

void SixelEncoder::encode(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  const int width = area.width();
  const auto columns = static_cast<std::size_t>(width);
  // Square pixels; pixels that no colour sets would keep what is under
  // them, but every pixel here is some colour's.
  out += "\x1bP0;1;0q\"1;1;";
  appendNumber(width, out);
  out += ';';
  appendNumber(area.height(), out);
  assignRegisters(picture, area, out);
  bits_.assign(static_cast<std::size_t>(SIXEL_REGISTERS) * columns, 0);
  for (int top = area.top; top < area.bottom; top += BAND) {
    inBand_.assign(SIXEL_REGISTERS, 0);
    const int bottom = top + BAND < area.bottom ? top + BAND : area.bottom;
    for (int y = top; y < bottom; ++y) {
      const auto bit = static_cast<std::uint8_t>(1 << (y - top));
      for (int x = 0; x < width; ++x) {
        const int reg = registerOf_[picture.at(area.left + x, y)];
        bits_[static_cast<std::size_t>(reg) * columns + static_cast<std::size_t>(x)] |= bit;
        if (inBand_[static_cast<std::size_t>(reg)] < UINT8_MAX) ++inBand_[static_cast<std::size_t>(reg)];
      }
    }
    // The band's commonest colour is painted over all of it first, in one
    // run; the others then paint only their own pixels over it.
    int common = 0;
    for (int reg = 1; reg < SIXEL_REGISTERS; ++reg) {
      if (inBand_[static_cast<std::size_t>(reg)] > inBand_[static_cast<std::size_t>(common)]) common = reg;
    }
    out += '#';
    appendNumber(common, out);
    appendRun(static_cast<char>(SIXEL_BASE + (1 << (bottom - top)) - 1), width, out);
    std::memset(&bits_[static_cast<std::size_t>(common) * columns], 0, columns);
    for (int reg = 0; reg < SIXEL_REGISTERS; ++reg) {
      if (reg == common || !inBand_[static_cast<std::size_t>(reg)]) continue;
      out += '$';  // back to the band's start for the next colour
      out += '#';
      appendNumber(reg, out);
      std::uint8_t* row = &bits_[static_cast<std::size_t>(reg) * columns];
      appendColorRow(row, width, out);
      std::memset(row, 0, columns);
    }
    if (top + BAND < area.bottom) out += '-';
  }
  out += "\x1b\\";
}

}  // namespace minas
