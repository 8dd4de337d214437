#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "platform/terminal/indexed_picture.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/tmux_passthrough.h"
#include "support/base64.h"

namespace minas {
namespace {

struct Picture {
  static constexpr int W = 50, H = 40;
  std::uint16_t pixels[H][W];
  std::uint32_t rgb[FRAME_COLORS];
  Picture() {
    for (int i = 0; i < FRAME_COLORS; ++i) rgb[i] = static_cast<std::uint32_t>(i) * 0x0103F7u & 0xFFFFFF;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) pixels[y][x] = static_cast<std::uint16_t>((x * 7 + y * 13) % FRAME_COLORS);
    }
  }
  IndexedPicture picture() const { return IndexedPicture{&pixels[0][0], W, H, W, rgb}; }
};

// One kitty command put together from its chunks.
struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::vector<std::uint8_t> data;
  int chunks = 0;
  std::size_t longestChunk = 0;
};

// Splits the output at each escape sequence. A chunk with `m=1` is continued by the next one, so
// that one adds to the same command instead of starting another. Keys carry over between chunks,
// so the last chunk has to say `m=0` itself to end a command of several.
std::vector<KittyCommand> readKitty(std::string_view out) {
  std::vector<KittyCommand> commands;
  bool more = false;
  while (!out.empty()) {
    EXPECT_EQ(out.substr(0, 3), "\x1b_G");
    const std::size_t end = out.find("\x1b\\");
    const std::string_view body = out.substr(3, end - 3);
    out.remove_prefix(end + 2);
    const std::size_t semicolon = body.find(';');
    if (!more) commands.emplace_back();
    KittyCommand& command = commands.back();
    std::string_view keys = body.substr(0, semicolon);
    while (!keys.empty()) {
      const std::size_t comma = keys.find(',');
      const std::string_view pair = keys.substr(0, comma);
      command.keys[std::string(pair.substr(0, pair.find('=')))] = std::string(pair.substr(pair.find('=') + 1));
      keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
    }
    const std::string_view payload = semicolon == std::string_view::npos ? "" : body.substr(semicolon + 1);
    // Each chunk is decoded alone, which works because the protocol has every chunk but the last
    // hold a multiple of 4 base64 characters.
    const std::vector<std::uint8_t> bytes = base64Decode(payload);
    command.data.insert(command.data.end(), bytes.begin(), bytes.end());
    ++command.chunks;
    // The protocol's limit of 4096 is on the encoded characters, so the length is taken before
    // decoding.
    command.longestChunk = std::max(command.longestChunk, payload.size());
    more = command.keys["m"] == "1";
  }
  return commands;
}

// `size` must be the exact unpacked length: zlib reports an error if the data is longer, and the
// check on `length` catches data that is shorter.
std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& packed, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  uLongf length = static_cast<uLongf>(size);
  EXPECT_EQ(uncompress(bytes.data(), &length, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  EXPECT_EQ(length, size);
  return bytes;
}

// The data is three bytes a pixel, red first, row by row without padding. A failed assertion here
// ends only this helper, not the test that called it.
void expectPixels(const KittyCommand& command, const Picture& source, DirtyRect area) {
  const auto size = static_cast<std::size_t>(area.width() * area.height() * 3);
  ASSERT_EQ(command.keys.at("o"), "z");
  const std::vector<std::uint8_t> data = inflated(command.data, size);
  ASSERT_EQ(data.size(), size);
  for (int y = area.top, i = 0; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x, i += 3) {
      const std::uint32_t rgb = source.rgb[source.pixels[y][x]];
      ASSERT_EQ(data[i], rgb >> 16);
      ASSERT_EQ(data[i + 1], rgb >> 8 & 0xFF);
      ASSERT_EQ(data[i + 2], rgb & 0xFF);
    }
  }
}

TEST(KittyGraphicsTest, AnImageIsItsAreaCompressedUnscaledInChunksAtTheCursor) {
  const Picture source;
  std::string out;
  const DirtyRect area{12, 5, 50, 40};
  kittyImage(source.picture(), area, 7, out);
  const std::vector<KittyCommand> commands = readKitty(out);
  ASSERT_EQ(commands.size(), 1u);
  const KittyCommand& c = commands[0];
  EXPECT_EQ(c.keys.at("a"), "T");
  EXPECT_EQ(c.keys.at("i"), "7");
  EXPECT_EQ(c.keys.at("C"), "1") << "the cursor stays";
  // 50 - 12 = 38 across and 40 - 5 = 35 down, as the right and bottom edges are exclusive.
  EXPECT_EQ(c.keys.at("s"), "38");
  EXPECT_EQ(c.keys.at("v"), "35");
  EXPECT_EQ(c.keys.count("c") + c.keys.count("r"), 0u) << "no cell counts: the terminal would scale";
  EXPECT_LE(c.longestChunk, 4096u);
  expectPixels(c, source, area);
}

TEST(KittyGraphicsTest, APictureLargerThanAChunkGoesInSeveral) {
  Picture noisy;
  std::uint32_t seed = 1;
  for (auto& row : noisy.pixels) {
    for (std::uint16_t& pixel : row) {
      // Noise from a fixed seed compresses badly and is the same on every run. The top byte is
      // used because the low bits of such a generator repeat after short periods.
      seed = seed * 1664525u + 1013904223u;
      pixel = static_cast<std::uint16_t>(seed >> 24);
    }
  }
  std::string out;
  kittyImage(noisy.picture(), DirtyRect{0, 0, Picture::W, Picture::H}, 1, out);
  const std::vector<KittyCommand> commands = readKitty(out);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_GT(commands[0].chunks, 1);
  EXPECT_LE(commands[0].longestChunk, 4096u);
  expectPixels(commands[0], noisy, DirtyRect{0, 0, Picture::W, Picture::H});
}

TEST(TmuxPassthroughTest, EscapesAreDoubledInsideTheWrapper) {
  std::string out;
  appendTmuxPassthrough("\x1bPq#0-\x1b\\", out);
  // The image's own terminator has its escape doubled, so tmux doesn't take it for the end of the
  // wrapper; the last, single one is.
  EXPECT_EQ(out, "\x1bPtmux;\x1b\x1bPq#0-\x1b\x1b\\\x1b\\");
}

// Shrunk, a side within 3 % of a size that gives the 16-pixel tiles whole
// pixels takes that size, where it fits: 16 to 13 wide and high at
// 800 x 400, 16 to 10 wide in a VT340 xterm of 80 x 24 (480 x 299 pixels
// above its last row), where no such height fits.
TEST(ScaledPictureTest, FitsTheLargestFourByThreeNeverLargerThanTheSurface) {
  struct Case {
    int width, height, fittedWidth, fittedHeight;
  } cases[] = {{640, 480, 640, 480}, {1920, 1080, 640, 480}, {800, 400, 520, 390},
               {480, 480, 480, 360}, {480, 299, 400, 299},   {640, 368, 480, 360}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    fittedSize(c.width, c.height, w, h);
    EXPECT_EQ(w, c.fittedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.fittedHeight) << c.width << "x" << c.height;
  }
}

TEST(ScaledPictureTest, PartsScaleToWhatTheWholeGives) {
  const Picture source;
  ScaledPicture whole, parts;
  whole.resize(37, 23, 37, 23, 0);
  parts.resize(37, 23, 40, 26, 3);
  whole.update(source.picture(), DirtyRect{0, 0, Picture::W, Picture::H});
  // Four parts that cover the source, cut where no scaled pixel edge lies.
  for (const DirtyRect& r :
       {DirtyRect{0, 0, 17, 11}, DirtyRect{17, 0, 50, 11}, DirtyRect{0, 11, 29, 40}, DirtyRect{29, 11, 50, 40}}) {
    parts.update(source.picture(), r);
  }
  const IndexedPicture a = whole.picture(source.rgb), b = parts.picture(source.rgb);
  ASSERT_EQ(b.width, 40);
  ASSERT_EQ(b.height, 26);
  for (int y = 0; y < 26; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (x >= 37 || y >= 23) {
        ASSERT_EQ(b.at(x, y), 3) << "padding at " << x << "," << y;
        continue;
      }
      ASSERT_EQ(b.at(x, y), a.at(x, y)) << x << "," << y;
    }
  }
}

// A grey ramp: index i is grey i, the text colours black.
struct GreyPicture {
  std::vector<std::uint16_t> pixels;
  int width, height;
  std::uint32_t rgb[FRAME_COLORS] = {};
  GreyPicture(int w, int h) : pixels(static_cast<std::size_t>(w * h), 255), width(w), height(h) {
    for (std::uint32_t i = 0; i < 256; ++i) rgb[i] = i * 0x010101u;
  }
  std::uint16_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  IndexedPicture picture() const { return IndexedPicture{pixels.data(), width, height, width, rgb}; }
};

// Shrunk, every line of a tile keeps its weight wherever it falls, and a
// pixel under one colour keeps that colour: the board's cell lines come out
// alike and a text's letters keep their strokes. Picked pixel by pixel,
// some lines would go and others stay whole.
TEST(ScaledPictureTest, ShrinkingAveragesSoNoLineIsLostOrThickened) {
  GreyPicture source(640, 48);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; x += 16) source.at(x, y) = 0;  // a black line each tile
  }
  for (int x = 200; x < 216; ++x) source.at(x, 40) = 0;
  constexpr int WIDTH = 398, HEIGHT = 30;  // 80 x 24 in a VT340 xterm: 16 pixels to 9.95
  ScaledPicture scaled;
  scaled.resize(WIDTH, HEIGHT, WIDTH, HEIGHT, 0);
  scaled.update(source.picture(), DirtyRect{0, 0, source.width, source.height});
  const IndexedPicture shrunk = scaled.picture(source.rgb);
  // The darkness each line leaves, summed over the scaled pixels of its
  // tile: a black line one pixel wide, 9.95 / 16 of one scaled.
  for (int tile = 0; tile < source.width / 16; ++tile) {
    SCOPED_TRACE(tile);
    int darkness = 0;
    for (int x = tile * 16 * WIDTH / source.width; x < (tile + 1) * 16 * WIDTH / source.width; ++x) {
      darkness += 255 - shrunk.at(x, 5);
    }
    EXPECT_NEAR(darkness, 255 * WIDTH / source.width, 40);
  }
  EXPECT_EQ(shrunk.at(8, 5), 255) << "white under white alone";
  EXPECT_LT(shrunk.at(130, 25), 255) << "a line of one pixel across is not lost";
}

}  // namespace
}  // namespace minas
