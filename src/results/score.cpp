#include "results/score.h"

#include <cmath>

namespace minas {

namespace {

// Up to 15 mines the factor grows with the square; beyond, with the
// logarithm, so that it passes 53 at 90 mines and stays near 100 at 769.
constexpr std::uint16_t FEW_MINES = 15;

double mineFactor(std::uint16_t mines) {
  if (mines <= FEW_MINES) {
    const int m = mines + 5;
    return static_cast<double>(m * m) / 30.0;
  }
  return std::log(static_cast<double>(mines) / 90.0) * 600.0 / 27.1 + 53.0;
}

}  // namespace

std::uint16_t computePoints(std::uint16_t mines, std::uint16_t timeSeconds) {
  if (timeSeconds == 0) return 0;
  const double quotient = static_cast<double>(mines) * mineFactor(mines) * 100.0 / static_cast<double>(timeSeconds);
  // Below 1.4e9 for any 16-bit mine count: the truncation fits 32 bits.
  const auto whole = static_cast<std::int32_t>(quotient);
  return static_cast<std::uint16_t>(5u * static_cast<std::uint32_t>(whole));
}

}  // namespace minas
