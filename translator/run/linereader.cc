#include "translator/run/linereader.h"

#include <cstring>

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
    readnolinefeed(fp, in);
    return;
  }
  int n = fp.getline(in.inbuf, 8191);
  // A zero byte cannot stand in the line, which it would end there, losing
  // the rest: zero bytes of the input are dropped.
  if (std::memchr(in.inbuf, 0, static_cast<std::size_t>(n)) != nullptr) {
    int kept = 0;
    for (int i = 0; i < n; ++i)
      if (in.inbuf[i] != '\0') in.inbuf[kept++] = in.inbuf[i];
    in.inbuf[kept] = '\0';
    n = kept;
  }
  if (n > 0 && in.inbuf[n - 1] == '\n') in.inbuf[n - 1] = '\0';
}

void startline(InputLine& in) {
  in.iptr = 0;
  int16_t len = static_cast<int16_t>(std::strlen(in.inbuf));
  while (len > 0 && in.inbuf[len - 1] == ' ') --len;
  in.inbuf[len] = '\0';
  in.ibuflen = len;
}

}  // namespace zan
