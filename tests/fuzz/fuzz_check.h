// A property a fuzz target holds its code to: a broken one is a crash that
// libFuzzer keeps, with what broke on stderr.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace minas {

inline void fuzzCheck(bool holds, const char* target, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

}  // namespace minas
