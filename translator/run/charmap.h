// What the characters of a decoded text become before the line scanner sees
// them.  The braille rules read ASCII; every character from 128 up that a
// transcriber would write in ASCII (quotes, dashes, spaces, the usual
// symbols, letters with diacritics) has a row in one table, and everything
// without a row is marked as a character without braille.
#pragma once
#include <cstdint>

namespace zan {

enum class Map : uint8_t {
  kText,       // replaced by the ASCII text of the row
  kWord,       // a spelled word: kept apart from letters and digits by spaces
  kFraction,   // a fraction: after a digit, a space comes first ("2 1/2")
  kAccent,     // a letter with a diacritic: the letter, marked for the accent sign
  kCombining,  // a combining diacritic: marks the letter before it
  kDrop,       // invisible (soft hyphen, zero-width space): nothing
};

struct CharMap {
  char32_t first;  // the row covers first..last
  char32_t last;
  Map kind;
  const char* text;  // kText, kWord, kFraction: the ASCII; kAccent: the letter
};

// The row for c, or null when c has none.  c is 128 or above.
const CharMap* findcharmap(char32_t c);

// All rows, in order of code point, for the tests and the manual.
const CharMap* charmaps(int* count);

}  // namespace zan
