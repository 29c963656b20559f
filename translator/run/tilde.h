// Tilde commands in the text ("/te").  They act on every layer: the grade
// and the typeform signs of the engine, the layout and the pages, the run
// itself and the console.
#pragma once
#include "translator/run/zan.h"

namespace zan {

// Carries out the command whose character stands at inbuf[iptr] and
// advances iptr past it; nothing at the end of the line.
void dotildeprocessing(Zan& z);

}  // namespace zan
