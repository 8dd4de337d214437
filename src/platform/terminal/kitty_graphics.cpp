#include "platform/terminal/kitty_graphics.h"

#include <zlib.h>

#include <vector>

namespace minas {

namespace {

// Base64 characters a chunk of the payload carries at most.
constexpr std::size_t CHUNK = 4096;
// Fast: the pictures are flat colours, which any level packs well.
constexpr int COMPRESSION_LEVEL = 1;

void appendNumber(int n, std::string& out) { out += std::to_string(n); }

// The area's pixels as 24-bit RGB, compressed with zlib.
std::vector<unsigned char> compressedRgb(const IndexedPicture& picture, DirtyRect area) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(area.width() * area.height()) * 3);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t c = picture.rgb[picture.at(x, y)];
      rgb.push_back(static_cast<unsigned char>(c >> 16));
      rgb.push_back(static_cast<unsigned char>(c >> 8));
      rgb.push_back(static_cast<unsigned char>(c));
    }
  }
  uLongf size = compressBound(static_cast<uLong>(rgb.size()));
  std::vector<unsigned char> packed(size);
  if (compress2(packed.data(), &size, rgb.data(), static_cast<uLong>(rgb.size()), COMPRESSION_LEVEL) != Z_OK) {
    return {};
  }
  packed.resize(size);
  return packed;
}

std::string base64(const std::vector<unsigned char>& bytes) {
  static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  encoded.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16 |
                            (left > 1 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                            (left > 2 ? bytes[i + 2] : 0);
    encoded += DIGITS[v >> 18 & 63];
    encoded += DIGITS[v >> 12 & 63];
    encoded += left > 1 ? DIGITS[v >> 6 & 63] : '=';
    encoded += left > 2 ? DIGITS[v & 63] : '=';
  }
  return encoded;
}

// The command's keys first, then the payload in chunks: every chunk but
// the last says more follow (m=1).
void appendCommand(const std::string& keys, const std::string& payload, std::string& out) {
  std::size_t start = 0;
  do {
    const bool last = payload.size() - start <= CHUNK;
    out += "\x1b_G";
    if (start == 0) {
      out += keys;
      out += ',';
    }
    out += last ? "m=0;" : "m=1;";
    out.append(payload, start, CHUNK);
    out += "\x1b\\";
    start += CHUNK;
  } while (start < payload.size());
}

}  // namespace

void kittyImage(const IndexedPicture& picture, DirtyRect area, int id, std::string& out) {
  if (area.width() <= 0 || area.height() <= 0) return;
  // q=2: no replies; C=1: the cursor does not move.
  std::string keys = "a=T,q=2,C=1,f=24,o=z,i=";
  appendNumber(id, keys);
  keys += ",s=";
  appendNumber(area.width(), keys);
  keys += ",v=";
  appendNumber(area.height(), keys);
  appendCommand(keys, base64(compressedRgb(picture, area)), out);
}

void kittyDelete(int id, std::string& out) {
  // Capital I: the image's data goes with its placement.
  out += "\x1b_Ga=d,d=I,q=2,i=";
  appendNumber(id, out);
  out += "\x1b\\";
}

void kittyDeleteAll(std::string& out) { out += "\x1b_Ga=d,d=A,q=2\x1b\\"; }

}  // namespace minas
