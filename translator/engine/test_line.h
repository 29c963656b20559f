// The engine on its own, for tests, benchmarks and fuzzing: a line placed
// in the input line as the run's reader leaves it, and translated.
#pragma once
#include "translator/engine/engine_context.h"
#include "translator/engine/scanner.h"

namespace zan {

// Places len bytes of line in inbuf (up to a NUL or the buffer's 8191
// characters, trailing blanks dropped) and empties the braille line.
inline void placeline(EngineContext& e, const char* line, int len) {
  int n = 0;
  int limit = len < InputLine::kSize - 1 ? len : InputLine::kSize - 1;
  while (n < limit && line[n] != 0) {
    e.in.inbuf[n] = line[n];
    ++n;
  }
  while (n > 0 && e.in.inbuf[n - 1] == ' ') --n;
  e.in.inbuf[n] = 0;
  e.in.ibuflen = static_cast<int16_t>(n);
  e.in.iptr = 0;
  e.out.optr = 0;
  e.out.outbuf[0] = 0;
}

// Places the line and translates it up to its end or the first stop.  The
// run-wide flags (quotation, letter sign, ...) carry over from the previous
// call as between lines.
inline Stop translate_text_line(EngineContext& e, const char* line, int len) {
  placeline(e, line, len);
  return translateline(e);
}

}  // namespace zan
