// The board as terminal graphics: the rendered frame in sixel or in the
// kitty graphics protocol, 1:1 where the terminal's text area has room,
// else shrunk by averaging to the largest 4:3 size that fits (platform/
// terminal/indexed_picture.h); only the changed parts
// are sent, each placed at its cell with a cursor move. Every image covers
// whole cells (the picture is padded to them): terminals place images on
// cells, and some fill what an image leaves of a cell.
#pragma once

#include <string>

#include "platform/present/display.h"
#include "platform/present/letterbox.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/indexed_picture.h"
#include "platform/terminal/input_parser.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/sixel_encoder.h"
#include "platform/terminal/terminal_session.h"

namespace minas {

enum class GraphicsMode : std::uint8_t { NONE, SIXEL, KITTY };

// Which graphics a terminal with `capabilities` gets: kitty's where it
// answered, else sixel with 256 colour registers, else none. Inside tmux
// (`capabilities` then are those of the terminal around it) only sixel,
// wrapped in tmux's passthrough.
GraphicsMode chooseGraphics(const TerminalCapabilities& capabilities, bool inTmux);

class TerminalGraphics {
 public:
  void choose(const TerminalCapabilities& capabilities, bool inTmux, const TerminalSize& size);
  // Inside tmux: the cell of the terminal around it where tmux shows the
  // pane's top left. The images go to that terminal past tmux, so they are
  // placed in its cells.
  void setPaneOrigin(int column, int row);
  // A new size of the terminal: the next picture is placed and sent anew.
  void resize(const TerminalSize& size);
  // False when the terminal shows no graphics, or its pixel size is unknown.
  bool active() const { return mode_ != GraphicsMode::NONE && fittedWidth_ > 0; }
  bool pixelMouse() const { return pixelMouse_; }

  // Appends what shows the update's changed parts of the rendered frame.
  void show(const ScreenUpdate& update, std::string& out);
  // Appends what removes the picture, before text takes its place.
  void clear(std::string& out);
  // True when so many kitty images lie over the picture that it should go
  // again whole in their place, best in a wait with no key: a key whose
  // answer carried it would wait for its compression.
  bool wholeAgainDue() const { return placed_ && kittyPartCount_ >= WHOLE_AGAIN_KITTY_PARTS; }
  // Appends the whole picture as last shown, in place of the images over it.
  void sendWholeAgain(std::string& out);

  // Where the picture lies in the mouse's units: terminal pixels.
  Letterbox pictureArea() const;
  bool mousePosition(const TerminalInput& input, int& x, int& y) const;

 private:
  // Appends the cursor move to the cell of picture pixel (x, y).
  void placeAt(int x, int y, bool pastTmux, std::string& out) const;
  // `area` grown to the cells it touches, within the padded picture.
  DirtyRect onWholeCells(DirtyRect area) const;
  void sendSixel(const IndexedPicture& picture, DirtyRect area, std::string& out);
  void sendKittyWhole(const IndexedPicture& picture, std::string& out);
  void sendKittyPart(const IndexedPicture& picture, DirtyRect area, std::string& out);

  // The kitty images over the first, by number and the area they cover.
  struct KittyPart {
    int id = 0;
    DirtyRect area;
  };
  // More than this and the whole picture is sent again in their place,
  // with the update that would make one more; from this many on, it is due
  // in a wait with no key.
  static constexpr int MAX_KITTY_PARTS = 48;
  static constexpr int WHOLE_AGAIN_KITTY_PARTS = MAX_KITTY_PARTS - 8;

  GraphicsMode mode_ = GraphicsMode::NONE;
  bool passthrough_ = false;  // inside tmux
  bool pixelMouse_ = false;
  int pixelWidth_ = 0, pixelHeight_ = 0;  // of the text area
  int cellWidth_ = 0, cellHeight_ = 0;
  int fittedWidth_ = 0, fittedHeight_ = 0;
  int originColumn_ = 0, originRow_ = 0;  // the picture's top left cell
  int paneColumn_ = 0, paneRow_ = 0;      // inside tmux, on the terminal around it
  bool placed_ = false;                   // the whole picture is on the terminal
  ScaledPicture scaled_;
  SixelEncoder sixel_;
  std::string image_;  // a sixel image before tmux's wrapping
  // The colours last shown, for the picture sent whole again.
  std::uint32_t rgb_[FRAME_COLORS] = {};
  KittyPart kittyParts_[MAX_KITTY_PARTS];
  int kittyPartCount_ = 0;
  int nextKittyId_ = KITTY_IMAGE_ID + 1;
};

}  // namespace minas
