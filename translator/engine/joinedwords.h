// Joined words: of/and/for/with before the or a; to/into/by attached.
#pragma once
#include <cstdint>

#include "translator/engine/engine_context.h"

namespace zan {

// word: the lowered word at the start of at least eight readable bytes,
// zero after it (both translators hold it so, and it is told from the
// seven joining words in one comparison).
int16_t specialwordhandler(EngineContext& e, const char* word);
// Whether specialwordhandler may join the word ("of", "and", "for",
// "with", "to", "into", "by"), held as it takes it; for any other it does
// nothing.
bool joiningword(const char* word);
int16_t islastword(EngineContext& e);

}  // namespace zan
