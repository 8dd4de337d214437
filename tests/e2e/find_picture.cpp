// Looks for a picture in a screenshot, for the terminal graphics' end-to-end
// runs: the terminal places the game's picture where its text cells put
// it, so the test finds where rather than computing it. Both files are
// binary PPM (P6, 8 bits), as ImageMagick's convert writes them.
//
//   find_picture SCREENSHOT.ppm TOLERANCE REFERENCE.ppm...
//
// Prints "NAME X Y" for the first reference found with every channel of
// every pixel within TOLERANCE levels, and exits 0; exits 1 when none is.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

bool readPpm(const char* path, Picture& p) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic >> p.width >> p.height >> maxValue) || magic != "P6" || maxValue != 255) return false;
  in.get();
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size())));
}

bool close(const unsigned char* a, const unsigned char* b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

bool matchesAt(const Picture& shot, const Picture& ref, int x, int y, int tolerance) {
  for (int row = 0; row < ref.height; ++row) {
    for (int column = 0; column < ref.width; ++column) {
      if (!close(shot.at(x + column, y + row), ref.at(column, row), tolerance)) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: find_picture SCREENSHOT.ppm TOLERANCE REFERENCE.ppm...\n");
    return 2;
  }
  Picture shot;
  if (!readPpm(argv[1], shot)) {
    std::fprintf(stderr, "find_picture: cannot read %s\n", argv[1]);
    return 2;
  }
  const int tolerance = std::atoi(argv[2]);
  for (int i = 3; i < argc; ++i) {
    Picture ref;
    if (!readPpm(argv[i], ref)) {
      std::fprintf(stderr, "find_picture: cannot read %s\n", argv[i]);
      return 2;
    }
    for (int y = 0; y + ref.height <= shot.height; ++y) {
      for (int x = 0; x + ref.width <= shot.width; ++x) {
        // The top left pixel first: most places fail there.
        if (!close(shot.at(x, y), ref.at(0, 0), tolerance)) continue;
        if (matchesAt(shot, ref, x, y, tolerance)) {
          std::printf("%s %d %d\n", argv[i], x, y);
          return 0;
        }
      }
    }
  }
  return 1;
}
