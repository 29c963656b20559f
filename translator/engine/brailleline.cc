// The braille line: what one input line translates into, cell by cell and
// word by word.  One input line may translate into more than the buffer
// holds; what does not fit is refused so that nothing past the buffer is
// ever touched.
#include "translator/engine/brailleline.h"

#include <cstring>

namespace zan {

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

// The first len characters of the word after optr, as append puts them.
void appendn(EngineContext& e, const char* word, int len) {
  if (len <= 0) return;
  BrailleLine& o = e.out;
  const int optr = o.optr < 0 ? 0 : o.optr;
  if (optr >= BrailleLine::kSize - 1) {
    o.outbuf[BrailleLine::kSize - 1] = '\0';
    o.optr = static_cast<int16_t>(optr);
    return;
  }
  const int room = BrailleLine::kSize - 1 - optr;
  const int n = len < room ? len : room;
  std::memcpy(o.outbuf + optr, word, static_cast<size_t>(n));
  o.outbuf[optr + n] = '\0';
  o.optr = static_cast<int16_t>(optr + n);
}

}  // namespace

void outwordn(EngineContext& e, const char* word, int len) {
  typeform(e);
  appendn(e, word, len);
}

void outword(EngineContext& e, const char* word) {
  typeform(e);
  append(e, word);
}

void outwordslow(EngineContext& e, const char* word, int len) {
  typeform(e);
  BrailleLine& o = e.out;
  const int optr = o.optr < 0 ? 0 : o.optr;
  if (len > 0 && len < kFixedWord && optr <= BrailleLine::kSize - 1 - kFixedWord) {
    std::memcpy(o.outbuf + optr, word, kFixedWord);
    o.optr = static_cast<int16_t>(optr + len);
    return;
  }
  append(e, word);
}

}  // namespace zan
