#include "platform/text/number_to_text.h"

namespace minas {

NumberText numberToText(std::int32_t n) {
  // Widened so that the most negative value has a positive counterpart.
  std::int64_t magnitude = n;
  NumberText text;
  if (magnitude < 0) {
    text.append('-');
    magnitude = -magnitude;
  }
  char reversed[NUMBER_TEXT_CAPACITY];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) text.append(reversed[--count]);
  return text;
}

}  // namespace minas
