#include "translator/run/linereader.h"

namespace zan {

// Kept out of readline, whose usual way is short.
[[gnu::noinline]] int readnolinefeed(dosio::TextReader& fp, InputLine& in) {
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

void startline(InputLine& in) {
  in.iptr = 0;
  int16_t len = in.ibuflen;
  while (len > 0 && in.inbuf[len - 1] == ' ') --len;
  in.inbuf[len] = '\0';
  in.ibuflen = len;
}

}  // namespace zan
