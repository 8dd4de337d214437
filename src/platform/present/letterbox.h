// Where a window shows the picture: the largest 4:3 area centred in it,
// scaled nearest neighbour, black around. Presenting and the mouse both
// map through here, so a click lands on the pixel that is shown under it.
#pragma once

namespace minas {

struct Letterbox {
  int left = 0, top = 0, width = 0, height = 0;
};

Letterbox letterboxIn(int windowWidth, int windowHeight);

// The picture pixel shown at `offset` pixels into an area `areaSize` wide
// (or high) that shows `pictureSize` pixels.
constexpr int pictureCoordinate(int offset, int areaSize, int pictureSize) { return offset * pictureSize / areaSize; }

// The pixel of a `pictureWidth` x `pictureHeight` picture under window pixel
// (x, y); false in the black around it.
bool pictureAt(const Letterbox& box, int pictureWidth, int pictureHeight, int x, int y, int& px, int& py);

}  // namespace minas
