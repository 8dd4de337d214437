#include "platform/terminal/sixel_encoder.h"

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

void appendColorDefinitions(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  bool used[PALETTE_SIZE] = {};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) used[picture.at(x, y)] = true;
  }
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    if (!used[i]) continue;
    const std::uint32_t rgb = picture.rgb[i];
    out += '#';
    appendNumber(i, out);
    out += ";2;";
    appendNumber(percent(rgb >> 16 & 0xFF), out);
    out += ';';
    appendNumber(percent(rgb >> 8 & 0xFF), out);
    out += ';';
    appendNumber(percent(rgb & 0xFF), out);
  }
}

}  // namespace

void SixelEncoder::encode(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  const int width = area.width();
  // Square pixels; pixels that no colour sets would keep what is under
  // them, but every pixel here is some colour's.
  out += "\x1bP0;1;0q\"1;1;";
  appendNumber(width, out);
  out += ';';
  appendNumber(area.height(), out);
  appendColorDefinitions(picture, area, out);
  bits_.assign(static_cast<std::size_t>(PALETTE_SIZE) * static_cast<std::size_t>(width), 0);
  for (int top = area.top; top < area.bottom; top += BAND) {
    inBand_.assign(PALETTE_SIZE, 0);
    const int bottom = top + BAND < area.bottom ? top + BAND : area.bottom;
    for (int y = top; y < bottom; ++y) {
      const auto bit = static_cast<std::uint8_t>(1 << (y - top));
      for (int x = 0; x < width; ++x) {
        const std::uint8_t index = picture.at(area.left + x, y);
        bits_[static_cast<std::size_t>(index) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] |= bit;
        inBand_[index] = 1;
      }
    }
    bool first = true;
    for (int i = 0; i < PALETTE_SIZE; ++i) {
      if (!inBand_[i]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += '#';
      appendNumber(i, out);
      std::uint8_t* row = &bits_[static_cast<std::size_t>(i) * static_cast<std::size_t>(width)];
      appendColorRow(row, width, out);
      std::memset(row, 0, static_cast<std::size_t>(width));
    }
    if (top + BAND < area.bottom) out += '-';
  }
  out += "\x1b\\";
}

}  // namespace minas
