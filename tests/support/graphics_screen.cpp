/*
 * Plays the terminal: the bytes fed in are split into escape sequences that move a cursor, clear
 * or paint a pixel buffer, or keep kitty images by number. feedTerminal hands the sequences to
 * csi, sixel and kitty; kitty gathers chunks, and kittyDone acts once the last has come. Sixels
 * are painted into paint_ itself, while kitty images stay apart in images_ until pixels() lays
 * them over a copy. The chunks of a kitty command may come in separate feeds, but each escape
 * sequence has to be whole within one feed.
 */
#include "support/graphics_screen.h"

#include <zlib.h>

#include <algorithm>

#include "support/base64.h"
#include "support/sixel_decoder.h"

namespace minas {

namespace {

// With its top byte set this cannot be a 0xRRGGBB colour. Where a decoded sixel holds it, the
// screen keeps what it showed.
constexpr std::uint32_t UNPAINTED = 0xFF000000;

// `otherwise` stands in for a missing key only; a value that is no number reads as 0.
int number(const std::map<std::string, std::string>& keys, const char* key, int otherwise) {
  const auto it = keys.find(key);
  return it == keys.end() ? otherwise : std::atoi(it->second.c_str());
}

std::string text(const std::map<std::string, std::string>& keys, const char* key) {
  const auto it = keys.find(key);
  return it == keys.end() ? std::string() : it->second;
}

// Rounds up: 17 pixels take two cells of 16, and 16 take one.
int cellsFor(int pixels, int cell) { return (pixels + cell - 1) / cell; }

}  // namespace

// width() and height() read terminal_, which therefore has to stay declared before paint_.
GraphicsScreen::GraphicsScreen(const GraphicsTerminal& terminal)
    : terminal_(terminal), paint_(static_cast<std::size_t>(width() * height()), BACKGROUND) {}

void GraphicsScreen::feed(std::string_view bytes) { feedTerminal(bytes, !terminal_.behindTmux); }

// `reaches`: the bytes act on the terminal that shows the pixels, not on
// tmux's pane only.
void GraphicsScreen::feedTerminal(std::string_view bytes, bool reaches) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Plain bytes are skipped: printed text neither paints nor moves the cursor here.
    if (bytes[i] != '\x1b' || i + 1 >= bytes.size()) {
      ++i;
      continue;
    }
    const char kind = bytes[i + 1];
    if (kind == '[') {
      // The parameters end at the first byte from 0x40 to 0x7E, so ESC [5;10H gives "5;10" and
      // 'H'.
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
      if (end >= bytes.size()) return;
      if (reaches) csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    } else if (kind == 'P' || kind == '_') {
      // A string up to ESC \ ; inside tmux's wrapper its own ESCs are doubled.
      std::size_t end = i + 2;
      std::string body;
      const bool wrapped = bytes.substr(i + 2, 5) == "tmux;";
      if (wrapped) end += 5;
      while (end + 1 < bytes.size()) {
        // The doubled ESC has to be taken as a pair. Taken singly, the second one and a backslash
        // after it would end the wrapper at the inner sequence's terminator.
        if (bytes[end] == '\x1b' && wrapped && bytes[end + 1] == '\x1b') {
          body += '\x1b';
          end += 2;
        } else if (bytes[end] == '\x1b' && bytes[end + 1] == '\\') {
          break;
        } else {
          body += bytes[end++];
        }
      }
      if (end + 1 >= bytes.size()) return;
      // What was wrapped goes to the outer terminal, so cursor moves inside the wrapper count even
      // behind tmux.
      if (wrapped)
        feedTerminal(body, true);
      else if (reaches && kind == 'P')
        sixel("\x1bP" + body + "\x1b\\");
      else if (reaches && kind == '_' && !body.empty() && body[0] == 'G')
        kitty(std::string_view(body).substr(1));
      i = end + 2;
    } else {
      if (reaches && kind == '7') savedColumn_ = column_, savedRow_ = row_;
      if (reaches && kind == '8') column_ = savedColumn_, row_ = savedRow_;
      i += 2;
    }
  }
}

void GraphicsScreen::csi(std::string_view params, char final) {
  if (final == 'H') {
    int row = 0, column = 0;
    const std::size_t semicolon = params.find(';');
    // A missing number reads as 0 and then counts as 1, so a bare ESC [H goes to the top left.
    // "5;10" gives row 4 and column 9, counted from 0.
    row = std::atoi(std::string(params.substr(0, semicolon)).c_str());
    if (semicolon != std::string_view::npos) column = std::atoi(std::string(params.substr(semicolon + 1)).c_str());
    row_ = std::max(row, 1) - 1;
    column_ = std::max(column, 1) - 1;
  } else if (final == 'J' && params == "2") {
    // Clears the sixel paint only; kitty images stay until a delete command.
    paint_.assign(paint_.size(), BACKGROUND);
  }
}

void GraphicsScreen::scroll(int cellRows) {
  // The pixels lie row by row, so dropping them from the front moves the picture up, and the
  // resize adds background at the bottom. Two rows of 16 pixels on a screen 640 wide drop 20480
  // pixels.
  const std::size_t shift = static_cast<std::size_t>(cellRows * terminal_.cellHeight * width());
  paint_.erase(paint_.begin(), paint_.begin() + static_cast<std::ptrdiff_t>(std::min(shift, paint_.size())));
  paint_.resize(static_cast<std::size_t>(width() * height()), BACKGROUND);
  // y may go below 0; pixels() leaves out the rows above the screen.
  for (auto& [id, image] : images_) image.y -= cellRows * terminal_.cellHeight;
  scrolledRows += cellRows;
}

void GraphicsScreen::noteImage(int w, int h) {
  largestImage = std::max(largestImage, static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
}

void GraphicsScreen::sixel(std::string_view image) {
  const DecodedSixel d = decodeSixel(image);
  if (!d.valid) {
    unknown += "sixel;";
    return;
  }
  noteImage(d.width, d.height);
  const int left = column_ * terminal_.cellWidth, top = row_ * terminal_.cellHeight;
  // With cells 8 wide, an image of 10 pixels reaches to 16 on a terminal that fills part cells,
  // and the last 6 columns get the background.
  const int right =
      terminal_.fillsPartCells ? left + cellsFor(d.width, terminal_.cellWidth) * terminal_.cellWidth : left + d.width;
  const int bottom =
      terminal_.fillsPartCells ? top + cellsFor(d.height, terminal_.cellHeight) * terminal_.cellHeight : top + d.height;
  for (int y = top; y < bottom && y < height(); ++y) {
    for (int x = left; x < right && x < width(); ++x) {
      const bool inside = x - left < d.width && y - top < d.height;
      const std::uint32_t c = inside ? d.at(x - left, y - top) : BACKGROUND;
      if (c != UNPAINTED) paint_[static_cast<std::size_t>(y * width() + x)] = c;
    }
  }
  moveBelow(d.height);
}

// The cursor goes to the line below an image; past the last line the
// screen scrolls.
void GraphicsScreen::moveBelow(int imageHeight) {
  // On 24 rows, an image of 40 pixels in cells of 16 takes row 22 to 25; the screen scrolls by 2
  // and the cursor ends on row 23. The column stays.
  row_ += cellsFor(imageHeight, terminal_.cellHeight);
  if (row_ > terminal_.rows - 1) {
    scroll(row_ - (terminal_.rows - 1));
    row_ = terminal_.rows - 1;
  }
}

void GraphicsScreen::kitty(std::string_view command) {
  const std::size_t semicolon = command.find(';');
  std::string_view keys = command.substr(0, semicolon);
  std::map<std::string, std::string> parsed;
  while (!keys.empty()) {
    const std::size_t comma = keys.find(',');
    const std::string_view pair = keys.substr(0, comma);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos)
      parsed[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
  }
  // A chunk after the first carries only m.
  if (kittyKeys_.empty() || text(kittyKeys_, "m") != "1") kittyKeys_ = parsed;
  if (semicolon != std::string_view::npos) kittyPayload_ += command.substr(semicolon + 1);
  kittyKeys_["m"] = text(parsed, "m");
  if (text(parsed, "m") == "1") return;
  kittyDone();
  kittyKeys_.clear();
  kittyPayload_.clear();
}

void GraphicsScreen::kittyDone() {
  const std::string action = text(kittyKeys_, "a");
  const int id = number(kittyKeys_, "i", 0);
  if (action == "d") {
    const std::string what = text(kittyKeys_, "d");
    if (what == "A" || what == "a" || what.empty())
      images_.clear();
    else if (what == "I" || what == "i")
      images_.erase(id);
    else
      unknown += "a=d,d=" + what + ";";
    return;
  }
  if (action == "q") return;
  // Reached once the chunks are joined, so this counts edits, not chunks.
  if (action == "f" && !terminal_.frameEdits) {
    ++ignoredEdits;
    return;
  }
  std::vector<std::uint8_t> data = base64Decode(kittyPayload_);
  const int w = number(kittyKeys_, "s", 0), h = number(kittyKeys_, "v", 0);
  const auto size = static_cast<std::size_t>(w * h * 3);
  if (text(kittyKeys_, "o") == "z") {
    std::vector<std::uint8_t> raw(size);
    uLongf length = static_cast<uLongf>(size);
    // `length` goes in as the room there is and comes out as the bytes written. A failure, such as
    // data longer than the picture, leaves 0, and the size check below then refuses the command.
    if (uncompress(raw.data(), &length, data.data(), static_cast<uLong>(data.size())) != Z_OK) length = 0;
    raw.resize(length);
    data = raw;
  }
  // The loop below relies on this check for having three bytes for every pixel.
  if (text(kittyKeys_, "f") != "24" || data.size() != size || w <= 0 || h <= 0) {
    unknown += "kitty a=" + action + ";";
    return;
  }
  // Frame edits count as well, so largestImage also shows how large a partial update was.
  noteImage(w, h);
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w * h));
  for (std::size_t p = 0; p < rgb.size(); ++p) {
    rgb[p] = static_cast<std::uint32_t>(data[p * 3]) << 16 | static_cast<std::uint32_t>(data[p * 3 + 1]) << 8 |
             data[p * 3 + 2];
  }
  if (action == "f") {
    // Written into the shown frame at x, y.
    auto it = images_.find(id);
    if (it == images_.end()) return;
    Image& image = it->second;
    const int x0 = number(kittyKeys_, "x", 0), y0 = number(kittyKeys_, "y", 0);
    // What reaches past the image's right or bottom edge is cut off.
    for (int y = 0; y < h && y0 + y < image.height; ++y) {
      for (int x = 0; x < w && x0 + x < image.width; ++x) {
        image.rgb[static_cast<std::size_t>((y0 + y) * image.width + x0 + x)] = rgb[static_cast<std::size_t>(y * w + x)];
      }
    }
    return;
  }
  if (action != "T") {
    unknown += "kitty a=" + action + ";";
    return;
  }
  Image& image = images_[id];
  // Replaces an earlier image of the same number, place included. It is stored before moveBelow,
  // so that a scroll there moves it too.
  image = Image{w, h, std::move(rgb), true, column_ * terminal_.cellWidth, row_ * terminal_.cellHeight};
  if (text(kittyKeys_, "C") != "1") moveBelow(h);
}

std::vector<std::uint32_t> GraphicsScreen::pixels() const {
  std::vector<std::uint32_t> shown = paint_;
  // The map runs from low to high numbers, so later images cover earlier ones.
  for (const auto& [id, image] : images_) {
    if (!image.placed) continue;
    for (int y = 0; y < image.height; ++y) {
      const int sy = image.y + y;
      if (sy < 0 || sy >= height()) continue;
      for (int x = 0; x < image.width && image.x + x < width(); ++x) {
        shown[static_cast<std::size_t>(sy * width() + image.x + x)] =
            image.rgb[static_cast<std::size_t>(y * image.width + x)];
      }
    }
  }
  return shown;
}

}  // namespace minas
