// The line scanner: one input line in inbuf to ASCII braille in outbuf.
#pragma once
#include "translator/run/zan.h"

namespace zan {

void translateline(Zan& z);
void copywhitespace(Zan& z);
void numberhandler(Zan& z);
void quotehandler(Zan& z);
void getword(Zan& z, char* word);   // word: 41 bytes
void outcapital(Zan& z, const char* word);
void stripblanks(Zan& z);

// The engine on its own, for benchmarks and fuzzing: places len bytes of
// line in inbuf as the run's reader would (up to a NUL or the buffer's 8191
// characters, trailing blanks dropped), empties outbuf and translates it.
// The braille is then in z.out.outbuf; the run-wide flags (quotation,
// letter sign, ...) carry over from the previous call as between lines.
void translate_text_line(Zan& z, const char* line, int len);

}  // namespace zan
