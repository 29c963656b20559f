// The run's side of reading a text in its encoding: the choice made once
// the switches are known, the lines read and decoded, and the report at the
// end of what had no braille.
#pragma once
#include <string>

#include "translator/run/zan.h"

namespace zan {

// Chooses how the lines of the input (open as z.infile, not yet read) are
// read: by "/enc=", else UTF-8 for a file that is valid UTF-8 and as they
// stand for any other; an input without a length (the keyboard, a pipe) is
// judged line by line, since it cannot be read twice.
void setupdecoding(Zan& z, const std::string& inname);
// The next line of the input into z.eng.in.
void readtextline(Zan& z);
// Whether there is more to read: the input, or the rest of a line that was
// too long once decoded.
bool moreinput(const Zan& z);
// Decodes the title (given in the switches, so in the terminal's UTF-8
// when it is valid UTF-8) placed in z.in with its length n.
void decodetitle(Zan& z, int n);
// Tells on the error output how many characters had no braille and where
// the first stood; nothing when every character had braille.
void reportdecoding(Zan& z);

}  // namespace zan
