// The line loop: each input line read, translated, laid out and counted.
#pragma once
#include "translator/run/zan.h"

namespace zan {

// Translates the line in z.eng.in from its start, carrying out what the
// scanner stops at (tilde commands, form feeds that start print pages) as
// it goes.
void translate(Zan& z);
// Hands the braille line to the formatter and empties it.
void sendbraille(Zan& z);
// Reads and translates the input to its end, Escape, "~t" or a failed
// write; returns the exit status so far.
int lineloop(Zan& z);

}  // namespace zan
