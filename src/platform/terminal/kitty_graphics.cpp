#include "platform/terminal/kitty_graphics.h"

namespace minas {

namespace {

// Base64 characters a chunk of the payload carries at most.
constexpr std::size_t CHUNK = 4096;

void appendNumber(int n, std::string& out) { out += std::to_string(n); }

// The area's pixels as 24-bit RGB in base64.
std::string rgbBase64(const IndexedPicture& picture, DirtyRect area) {
  static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  encoded.reserve(static_cast<std::size_t>(area.width() * area.height()) * 4);
  // Three bytes of one pixel make four characters, so no padding is ever needed.
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t rgb = picture.rgb[picture.at(x, y)];
      encoded += DIGITS[rgb >> 18 & 63];
      encoded += DIGITS[rgb >> 12 & 63];
      encoded += DIGITS[rgb >> 6 & 63];
      encoded += DIGITS[rgb & 63];
    }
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

std::string sizeKeys(DirtyRect area) {
  std::string keys = "f=24,s=";
  appendNumber(area.width(), keys);
  keys += ",v=";
  appendNumber(area.height(), keys);
  return keys;
}

}  // namespace

void kittyWholePicture(const IndexedPicture& picture, std::string& out) {
  const DirtyRect all{0, 0, picture.width, picture.height};
  // q=2: no replies; C=1: the cursor does not move.
  std::string keys = "a=T,q=2,C=1,i=";
  appendNumber(KITTY_IMAGE_ID, keys);
  keys += ',';
  keys += sizeKeys(all);
  appendCommand(keys, rgbBase64(picture, all), out);
}

void kittyUpdate(const IndexedPicture& picture, DirtyRect area, std::string& out) {
  // r=1: the root frame, the one that shows; x, y: where in it.
  std::string keys = "a=f,q=2,r=1,i=";
  appendNumber(KITTY_IMAGE_ID, keys);
  keys += ",x=";
  appendNumber(area.left, keys);
  keys += ",y=";
  appendNumber(area.top, keys);
  keys += ',';
  keys += sizeKeys(area);
  appendCommand(keys, rgbBase64(picture, area), out);
}

void kittyDelete(std::string& out) {
  out += "\x1b_Ga=d,d=I,q=2,i=";
  appendNumber(KITTY_IMAGE_ID, out);
  out += "\x1b\\";
}

}  // namespace minas
