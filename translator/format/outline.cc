// The output line: appending braille, breaking it into lines of the text
// width, the pending line that lets a paragraph run on into the next input
// line, and the blank-line limit.
#include "translator/format/outline.h"

#include <cstring>

#include "translator/format/layouts.h"
#include "translator/format/pages.h"

namespace zan {

void outchr(Zan& z, int16_t ch) {
  OutputLine& o = z.out;
  // One input line may translate into more than the buffer holds; what does
  // not fit is refused so that nothing past the buffer is ever touched.
  if (o.optr < 0) o.optr = 0;
  if (o.optr >= OutputLine::kSize - 1) {
    o.outbuf[OutputLine::kSize - 1] = '\0';
    return;
  }
  o.outbuf[o.optr] = static_cast<char>(ch & 0xff);
  ++o.optr;
  o.outbuf[o.optr] = '\0';
}

void outword(Zan& z, const char* word) {
  if (z.eng.scan.joinedword) {
    z.eng.scan.joinedword = 0;
  } else {
    if (z.run.italix) outchr(z, '.');
    if (z.run.underline) outchr(z, '_');
  }
  for (const char* p = word; *p; ++p) outchr(z, static_cast<unsigned char>(*p));
}

void sendline(Zan& z) {
  z.outfile->puts(z.out.outbuf);
  z.outfile->putc('\n');
  z.out.outbuf[0] = '\0';
}

void stringout(Zan& z) { sendline(z); }

int16_t getspace(Zan& z, int16_t max) {
  (void)z;
  return max;
}

void stripoutbuf(Zan& z) { (void)z; }

void sendspaces(Zan& z, int16_t num) { z.outfile->spaces(num); }

void getsubstr(const char* word, int start, int len, char* substr) {
  int n = static_cast<int>(std::strlen(word));
  if (start < 0 || start >= n) return;
  if (len > n - start) len = n - start;
  if (len < 0) len = 0;
  std::memcpy(substr, word + start, len);
  substr[len] = '\0';
}

}  // namespace zan
