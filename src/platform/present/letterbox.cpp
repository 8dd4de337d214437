/*
 * Fits the 4:3 picture into a window and maps window points back to picture pixels.
 */
#include "platform/present/letterbox.h"

namespace minas {

Letterbox letterboxIn(int windowWidth, int windowHeight) {
  // For 1920 x 1080 the height would be 1440, so it becomes 1080 x 1440 / 1080 = 1440 wide, with
  // left 240.
  int width = windowWidth, height = windowWidth * 3 / 4;
  if (height > windowHeight) {
    height = windowHeight;
    width = windowHeight * 4 / 3;
  }
  return Letterbox{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

bool pictureAt(const Letterbox& box, int pictureWidth, int pictureHeight, int x, int y, int& px, int& py) {
  // An empty box ends here, before its size is divided by.
  if (x < box.left || y < box.top || x >= box.left + box.width || y >= box.top + box.height) return false;
  px = pictureCoordinate(x - box.left, box.width, pictureWidth);
  py = pictureCoordinate(y - box.top, box.height, pictureHeight);
  return true;
}

}  // namespace minas
