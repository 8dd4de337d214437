/*
 * Builds a whole PNG in memory and then writes it out. The pixels become rows of RGB bytes, those
 * rows become a zlib stream of stored blocks, and chunk() wraps header and stream with a length
 * and a CRC. The file is opened only after the stream is finished, so a path that cannot be opened
 * returns false with nothing written.
 */
#include "support/png_file.h"

#include <cstdio>
#include <vector>

namespace minas {

namespace {

// The table is filled on the first call; table[1] is nonzero from then on and serves as the mark.
// Inverting at both ends lets a result be passed back as `crc` to continue over more bytes.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static std::uint32_t table[256];
  if (table[1] == 0) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
  }
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::FILE* f, const char* type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> length, crc;
  putBig32(length, static_cast<std::uint32_t>(data.size()));
  const auto* typeBytes = reinterpret_cast<const std::uint8_t*>(type);
  // The CRC runs over the type and then the data, but not over the length.
  putBig32(crc, crc32(data.data(), data.size(), crc32(typeBytes, 4)));
  std::fwrite(length.data(), 1, 4, f);
  std::fwrite(type, 1, 4, f);
  if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
  std::fwrite(crc.data(), 1, 4, f);
}

}  // namespace

// The image data goes into uncompressed deflate blocks: a few hundred lines
// less than a compressor, and the files are only test pictures.
bool saveFramePng(const Frame& frame, const char* path) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(frame.height) * (frame.width * 3 + 1));
  for (int y = 0; y < frame.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t c = frame.pixelRgb(x, y);
      raw.push_back(static_cast<std::uint8_t>(c >> 16));
      raw.push_back(static_cast<std::uint8_t>(c >> 8));
      raw.push_back(static_cast<std::uint8_t>(c));
    }
  }
  std::vector<std::uint8_t> z = {0x78, 0x01};
  for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
    // A stored block has a 16-bit length, so 100000 bytes become blocks of 65535 and 34465. Flag 1
    // marks the last; the length and its complement follow, low byte first.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
    // Empty data still needs one final block, and `pos` would never move past it.
    if (n == 0) break;
  }
  // Adler-32 of the uncompressed bytes closes the stream, high byte first.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  putBig32(z, (b << 16) | a);

  std::vector<std::uint8_t> header;
  putBig32(header, static_cast<std::uint32_t>(frame.width));
  putBig32(header, static_cast<std::uint32_t>(frame.height));
  for (std::uint8_t b : {8, 2, 0, 0, 0}) header.push_back(b);  // 8-bit RGB

  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::fwrite(signature, 1, 8, f);
  chunk(f, "IHDR", header);
  chunk(f, "IDAT", z);
  chunk(f, "IEND", {});
  return std::fclose(f) == 0;
}

}  // namespace minas
