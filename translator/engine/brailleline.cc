// The braille line: what one input line translates into, cell by cell and
// word by word.  One input line may translate into more than the buffer
// holds; what does not fit is refused so that nothing past the buffer is
// ever touched.
#include "translator/engine/brailleline.h"

#include <cstring>

namespace zan {

void outchr(EngineContext& e, int16_t ch) {
  BrailleLine& o = e.out;
  if (o.optr < 0) o.optr = 0;
  if (o.optr >= BrailleLine::kSize - 1) {
    o.outbuf[BrailleLine::kSize - 1] = '\0';
    return;
  }
  o.outbuf[o.optr] = static_cast<char>(ch & 0xff);
  ++o.optr;
  o.outbuf[o.optr] = '\0';
}

namespace {

// The italic and underline signs before a word, unless it continues a
// joined group.
void typeform(EngineContext& e) {
  if (e.scan.joinedword) {
    // The word continues the previous one: it carries no typeform sign.
    e.scan.joinedword = 0;
  } else {
    if (e.italix) outchr(e, '.');
    if (e.underline) outchr(e, '_');
  }
}

// The word's characters after optr, as outchr would put them one by one:
// what does not fit in the line is refused.
void append(EngineContext& e, const char* word) {
  if (word[0] == '\0') return;
  BrailleLine& o = e.out;
  int optr = o.optr < 0 ? 0 : o.optr;
  if (optr >= BrailleLine::kSize - 1) {
    o.outbuf[BrailleLine::kSize - 1] = '\0';
    o.optr = static_cast<int16_t>(optr);
    return;
  }
  char* const dst = o.outbuf + optr;
  const int room = BrailleLine::kSize - 1 - optr;
  int n = 0;
  for (char c; n < room && (c = word[n]) != '\0'; ++n) dst[n] = c;
  dst[n] = '\0';
  o.optr = static_cast<int16_t>(optr + n);
}

constexpr int kFixed = 32;

}  // namespace

void outword(EngineContext& e, const char* word) {
  typeform(e);
  append(e, word);
}

void outwordfixed(EngineContext& e, const char* word, int len) {
  typeform(e);
  BrailleLine& o = e.out;
  const int optr = o.optr < 0 ? 0 : o.optr;
  // The 32 bytes, the zero bytes after the word among them, fit in the line
  // before its last place: the word and its terminator land as append
  // would put them, and only zero bytes go beyond.
  if (len > 0 && len < kFixed && optr <= BrailleLine::kSize - 1 - kFixed) {
    std::memcpy(o.outbuf + optr, word, kFixed);
    o.optr = static_cast<int16_t>(optr + len);
    return;
  }
  append(e, word);
}

}  // namespace zan
