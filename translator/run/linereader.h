// The line readers: one line of the input file into an input line, by line
// feeds or (with "/rtn") by carriage returns, and made ready for the
// scanner.  The run and the helpers that translate ahead read alike.
#pragma once
#include "dosio/textreader.h"
#include "translator/engine/inputline.h"

namespace zan {

// One line ended by a carriage return (or the end of the input, or a space
// after 7900 characters, or 8191 characters), zero bytes dropped.  Returns
// the characters stored.
int readnolinefeed(dosio::TextReader& fp, InputLine& in);
// The next line of fp into inbuf, its length in ibuflen: by readnolinefeed
// when nolinefeed is set, else through the next line feed, at most 8190
// characters, zero bytes dropped, the line feed removed.
// Inline: once a line, on the run's shortest way.
inline void readline(dosio::TextReader& fp, bool nolinefeed, InputLine& in) {
  // Emptied as a string: both readers terminate what they store, and no
  // reader of inbuf looks past the terminator, so the 8 KiB need not be
  // cleared for every line.
  in.inbuf[0] = '\0';
  if (nolinefeed) {
    in.ibuflen = static_cast<int16_t>(readnolinefeed(fp, in));
    return;
  }
  // A zero byte cannot stand in the line, which it would end there, losing
  // the rest: the reader drops the zero bytes of the input.
  int n = fp.gettextline(in.inbuf, 8191);
  if (n > 0 && in.inbuf[n - 1] == '\n') in.inbuf[--n] = '\0';
  in.ibuflen = static_cast<int16_t>(n);
}
// Makes the line in inbuf, of the length in ibuflen (as the readers and the
// decoder leave it), the one to translate: trailing blanks dropped, iptr
// at 0.
void startline(InputLine& in);

}  // namespace zan
