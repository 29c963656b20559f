// Writing braille into the engine's braille line.
#pragma once
#include <cstdint>

#include "translator/engine/engine_context.h"

namespace zan {

// One cell, and the terminator after it; refused when the line is full.
// Inline: the scanner writes most cells between words this way.
inline void outchr(EngineContext& e, int16_t ch) {
  BrailleLine& o = e.out;
  // One test for the usual cell: read unsigned, a position before the start
  // of the line is as far out as a full line, and is then put at the start.
  if (static_cast<uint16_t>(o.optr) >= BrailleLine::kSize - 1) {
    if (o.optr >= 0) {
      o.outbuf[BrailleLine::kSize - 1] = '\0';
      return;
    }
    o.optr = 0;
  }
  o.outbuf[o.optr] = static_cast<char>(ch & 0xff);
  ++o.optr;
  o.outbuf[o.optr] = '\0';
}
// A word's braille, after the italic and underline signs unless it
// continues a joined group.
void outword(EngineContext& e, const char* word);
// outword for a word whose number of characters, len, is known: the same
// result, copied in one move.
void outwordn(EngineContext& e, const char* word, int len);
// outword for a word of len characters at the start of 32 readable bytes,
// zero after the word when it is shorter (the word cache's braille): the
// same result, copied in one move of fixed size.  The usual case, a word
// with no typeform sign to go before it well inside the line, is inline.
void outwordslow(EngineContext& e, const char* word, int len);
constexpr int kFixedWord = 32;
inline void outwordfixed(EngineContext& e, const char* word, int len) {
  BrailleLine& o = e.out;
  // The 32 bytes, the zero bytes after the word among them, fit in the line
  // before its last place: the word and its terminator land as outword
  // would put them, and only zero bytes go beyond.
  if ((e.scan.joinedword | e.italix | e.underline) == 0 && len > 0 && len < kFixedWord &&
      o.optr >= 0 && o.optr <= BrailleLine::kSize - 1 - kFixedWord) {
    __builtin_memcpy(o.outbuf + o.optr, word, kFixedWord);
    o.optr = static_cast<int16_t>(o.optr + len);
    return;
  }
  outwordslow(e, word, len);
}

}  // namespace zan
