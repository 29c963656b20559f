// The word translator: capitals, letter sign and the Grade 2 contractions.
#pragma once
#include <cstdint>

#include "translator/engine/engine_context.h"

namespace zan {

// The word at iptr, through to its braille in the braille line.
void translateword(EngineContext& e);
// The Grade 2 rule steps and the contraction search, in place, on a word in
// small letters (at most 40, in a buffer of 48).  A character that is not a
// small letter stands for itself and takes part in no contraction.
void contractword(char* word);

}  // namespace zan
