// The input line the scanner reads: one line of text as the line readers
// left it, and the scanner's place in it.
#pragma once
#include <cstdint>

namespace zan {

struct InputLine {
  static constexpr int kSize = 8192;
  char inbuf[kSize] = {};
  int16_t ibuflen = 0;
  int16_t iptr = 0;
};

}  // namespace zan
