#include "game/show_time.h"

#include "platform/surface.h"
#include "platform/text_screen.h"

namespace minas {

namespace {

// At least two digits, no sign: "05", "10", "123".
struct TimeField {
  char digits[6];
  int length = 0;

  explicit TimeField(std::uint16_t value) {
    char reversed[5];
    int n = 0;
    do {
      reversed[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    if (n == 1) reversed[n++] = '0';
    while (n > 0) digits[length++] = reversed[--n];
  }

  std::string_view view() const { return std::string_view(digits, length); }
};

}  // namespace

void showTime(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds, bool textForm) {
  const TimeField h(hours), m(minutes), s(seconds);
  if (textForm) {
    write(h.view());
    writeChar(':');
    write(m.view());
    writeChar(':');
    write(s.view());
    return;
  }
  // The clock's old digits go first: text sets only its strokes.
  for (int y = getMaxY() - 30; y <= getMaxY() - 24; ++y) {
    for (int x = 0; x <= 65; ++x) putPixel(x, y, 0);
  }
  char text[20];
  int n = 0;
  for (std::string_view part : {h.view(), std::string_view(":"), m.view(), std::string_view(":"), s.view()}) {
    for (char c : part) text[n++] = c;
  }
  outText(std::string_view(text, n));
}

}  // namespace minas
