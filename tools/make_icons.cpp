// Writes the game's icon, its mark tile in the board's palette, as a
// 16 x 16 binary PPM on standard output. tools/make_icons.sh scales it up to
// the desktop icon sizes.
#include <cstdio>

#include "graphics/mark_icon.h"

int main() {
  const minas::WindowIcon icon = minas::markIcon();
  std::printf("P6\n%d %d\n255\n", minas::WindowIcon::SIZE, minas::WindowIcon::SIZE);
  std::fwrite(icon.rgb, 1, sizeof icon.rgb, stdout);
  return std::ferror(stdout) ? 1 : 0;
}
