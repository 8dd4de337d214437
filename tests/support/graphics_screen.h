// A terminal's pixels for the tests of the terminal graphics: it reads
// what the back end writes (cursor moves, sixel images, kitty graphics
// commands, tmux's passthrough) and paints it as the terminals that show
// pictures do, so a test compares what a player would see. The ways in
// which terminals differ are switches: a terminal that fills the rest of
// each cell an image only partly covers (mlterm), one that ignores kitty's
// frame edits (konsole), and tmux in front, which keeps the pane's cursor
// moves to itself and passes the wrapped sequences on at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace minas {

struct GraphicsTerminal {
  int columns = 80, rows = 24;
  int cellWidth = 8, cellHeight = 16;
  bool fillsPartCells = false;
  bool frameEdits = true;
  bool behindTmux = false;
};

class GraphicsScreen {
 public:
  static constexpr std::uint32_t BACKGROUND = 0xFFFFFF;

  explicit GraphicsScreen(const GraphicsTerminal& terminal);
  void feed(std::string_view bytes);
  // Every pixel as shown: sixel paint with the kitty placements over it.
  std::vector<std::uint32_t> pixels() const;
  int width() const { return terminal_.columns * terminal_.cellWidth; }
  int height() const { return terminal_.rows * terminal_.cellHeight; }

  int scrolledRows = 0;  // by images that ended on the last row
  int ignoredEdits = 0;  // kitty frame edits a terminal without them dropped
  std::string unknown;   // commands it could not read
  // Pixels of the largest image received since a test last set it to 0.
  std::size_t largestImage = 0;

 private:
  struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    bool placed = false;
    int x = 0, y = 0;  // where its top left pixel shows
  };

  void feedTerminal(std::string_view bytes, bool pastTmux);
  void csi(std::string_view params, char final);
  void sixel(std::string_view image);
  void kitty(std::string_view command);
  void kittyDone();
  void moveBelow(int imageHeight);
  void scroll(int cellRows);
  void noteImage(int w, int h);

  GraphicsTerminal terminal_;
  std::vector<std::uint32_t> paint_;
  int column_ = 0, row_ = 0;
  int savedColumn_ = 0, savedRow_ = 0;
  std::map<int, Image> images_;  // by number: higher ones show above
  std::map<std::string, std::string> kittyKeys_;
  std::string kittyPayload_;
};

}  // namespace minas
