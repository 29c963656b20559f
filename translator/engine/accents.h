// Letters that carry a diacritic, and characters that have no braille, as
// the decoding of the text leaves them in the input line (InputLine's
// marks).  An accented letter is written with the accent sign before it;
// the word keeps its contractions, none of which takes in the accented
// letter.
#pragma once
#include "translator/engine/engine_context.h"

namespace zan {

// The accent sign, written before an accented letter.
inline constexpr char kAccentSign = '`';
// What stands in the braille for a character that has no braille: a
// question mark between transcriber's note signs.
inline constexpr char kNoBraille[] = ",'8,'";

// Whether one of the letters at [from, to) of the line carries a diacritic.
bool hasaccent(const InputLine& in, int from, int to);
// Writes the word just read by getword (its letters as written, n of them,
// from inbuf position start), which holds an accented letter.
void translateaccented(EngineContext& e, const char* word, int start, int n);

}  // namespace zan
