// The line scanner: one input line to ASCII braille in the braille line.
#pragma once
#include "translator/engine/engine_context.h"

namespace zan {

// Translates the line in e.in from iptr (leading blanks dropped unless
// "/ns"), appending its braille to e.out, up to the end of the line or the
// first place where the run must act; says which.  After the run has acted,
// resumeline goes on from there.
Stop translateline(EngineContext& e);
Stop resumeline(EngineContext& e);
// The form feed of a kFormFeed stop that the layout did not take: it stays
// in the braille as a control character, unless those are dropped.
void keepformfeed(EngineContext& e);

Stop copywhitespace(EngineContext& e);
// resume: go on inside the number a stop interrupted.
Stop numberhandler(EngineContext& e, bool resume = false);
void quotehandler(EngineContext& e);
// The word at iptr into word (41 bytes), a zero byte after it; returns its
// number of letters, so that the caller need not measure it again.
int getword(EngineContext& e, char* word);
void outcapital(EngineContext& e, const char* word);
void stripblanks(EngineContext& e);

}  // namespace zan
