// Numbers as decimal text, in a short string of fixed capacity.
#pragma once

#include <cstdint>

#include "platform/text/short_string.h"

namespace minas {

// Room for the longest 32-bit value, "-2147483648".
inline constexpr int NUMBER_TEXT_CAPACITY = 11;
using NumberText = ShortString<NUMBER_TEXT_CAPACITY>;

// The decimal digits of n, "-" first when it is negative; no spaces, no
// leading zeros.
NumberText numberToText(std::int32_t n);

}  // namespace minas
