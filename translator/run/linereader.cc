#include "translator/run/linereader.h"

namespace zan {

int readnolinefeed(dosio::TextReader& fp, InputLine& in) {
  int i = 0;
  for (;;) {
    const int ch = fp.getc();
    if (ch < 0 || ch == '\r') break;
    if (ch == 0) continue;  // a zero byte would end the line here: dropped
    if (ch == ' ' && i > 7900) break;
    in.inbuf[i++] = static_cast<char>(ch);
    in.inbuf[i] = '\0';
    if (i == 8191) break;
  }
  return i;
}

void readline(dosio::TextReader& fp, bool nolinefeed, InputLine& in) {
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

void startline(InputLine& in) {
  in.iptr = 0;
  int16_t len = in.ibuflen;
  while (len > 0 && in.inbuf[len - 1] == ' ') --len;
  in.inbuf[len] = '\0';
  in.ibuflen = len;
}

}  // namespace zan
