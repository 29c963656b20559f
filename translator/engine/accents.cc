#include "translator/engine/accents.h"

#include <cstdint>

#include "translator/engine/brailleline.h"
#include "translator/engine/charclass.h"
#include "translator/engine/scanner.h"
#include "translator/engine/wordtran.h"

namespace zan {

bool hasaccent(const InputLine& in, int from, int to) {
  for (int i = from; i < to; ++i)
    if (in.accented(i)) return true;
  return false;
}

void translateaccented(EngineContext& e, const char* word, int start, int n) {
  ScanFlags& f = e.scan;
  // No letter sign: with the accent sign before it, a single letter cannot
  // be taken for a word sign.  No whole-word sign, exception or joined word
  // either: they are made for the word without its accent.
  f.lettersign = 0;
  outcapital(e, word);
  // The word in small letters, each accented letter as a byte that no
  // contraction contains (0x80 and the letter's place in the alphabet):
  // the contractions of the rest of the word are made around it.
  char work[48] = {};
  for (int k = 0; k < n; ++k) {
    const char low = tolowerletter(word[k]);
    work[k] = e.in.accented(start + k) ? static_cast<char>(0x80 | (low - 'a' + 1)) : low;
  }
  if (!e.grade1_now) contractword(work);
  char out[96];
  int o = 0;
  for (int k = 0; work[k] != 0 && o < static_cast<int>(sizeof out) - 2; ++k) {
    const unsigned char c = static_cast<unsigned char>(work[k]) & 0x7F;
    if (c >= 1 && c <= 26) {
      out[o++] = kAccentSign;
      out[o++] = static_cast<char>('a' + c - 1);
    } else {
      out[o++] = static_cast<char>(c);
    }
  }
  out[o] = '\0';
  outword(e, out);
}

}  // namespace zan
