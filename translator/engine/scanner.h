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

}  // namespace zan
