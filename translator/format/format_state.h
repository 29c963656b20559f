// State of the output line and of the braille page.
#pragma once
#include <cstdint>

namespace zan {

struct OutputLine {
  static constexpr int kSize = 16384;  // at most 16383 characters
  char outbuf[kSize] = {};
  int16_t optr = 0;
  int16_t midline = 0;  // a pending line stands on the output
  int16_t len = 0;      // cells on the pending line, its trailing space included
  int16_t blanks = 0;   // consecutive empty input lines
};

struct PageState {
  int16_t l_count = 0;   // counted line ends on the current page
  int16_t pp_num = 1;    // next print page to announce
  int16_t pp_count = 0;  // input lines on the current print page
  int32_t pages_written = 0;  // braille pages actually ended with a form feed
};

}  // namespace zan
