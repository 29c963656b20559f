// Tilde commands in the text ("/te").
#pragma once
#include "translator/run/zan.h"

namespace zan {

// Carries out the command whose character stands at inbuf[iptr] and
// advances iptr past it; nothing at the end of the line.
void dotildeprocessing(Zan& z);

}  // namespace zan
