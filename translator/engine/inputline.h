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
  // A decoded line: the places of the letters that carry a diacritic (the
  // letter itself stands in inbuf), and how many there are; with none, the
  // marks are all clear.  unmapped: the line holds characters without
  // braille, each standing as a byte from 128 up.
  uint64_t accent[kSize / 64] = {};
  int16_t accents = 0;
  int16_t unmapped = 0;

  bool accented(int i) const { return (accent[i >> 6] >> (i & 63)) & 1; }
  void markaccent(int i) { accent[i >> 6] |= uint64_t{1} << (i & 63); }
};

}  // namespace zan
