#include "translator/run/linereader.h"

namespace zan {

// Kept out of readline, whose usual way is short.
[[gnu::noinline]] int readnolinefeed(dosio::TextReader& fp, InputLine& in) {
  int i = 0;
  for (;;) {
    // Up to 7900 characters a blank is no break: the stretches of text
    // between control bytes are taken whole.  Past them, and at the bytes
    // below 32, one character at a time.  A stretch stops at a control
    // byte (a line feed of the text, mostly) or at the end of the buffer,
    // where the next character is as well read alone.
    if (i <= 7900) i += fp.takeplain(in.inbuf + i, 7901 - i);
    const int ch = fp.getc();
    if (ch < 0 || ch == '\r') break;
    if (ch == 0) continue;  // a zero byte would end the line here: dropped
    if (ch == ' ' && i > 7900) break;
    in.inbuf[i++] = static_cast<char>(ch);
    if (i == 8191) break;
  }
  in.inbuf[i] = '\0';
  return i;
}

void startline(InputLine& in) {
  in.iptr = 0;
  int16_t len = in.ibuflen;
  while (len > 0 && in.inbuf[len - 1] == ' ') --len;
  in.inbuf[len] = '\0';
  in.ibuflen = len;
}

}  // namespace zan
