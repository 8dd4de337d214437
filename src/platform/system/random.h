// The pseudo-random generator of the board: random(n) is uniform on 0..n-1.
#pragma once

#include <cstdint>

namespace minas {

// 0 <= r < n, without the bias of a plain modulo; 0 when n <= 0.
int random(int n);

// Seeds from the clock; called once at start-up.
void randomize();

// A fixed seed, so that a test sees the same boards every run.
void seedRandom(std::uint64_t seed);

}  // namespace minas
