// Writing braille into the engine's braille line.
#pragma once
#include <cstdint>

#include "translator/engine/engine_context.h"

namespace zan {

void outchr(EngineContext& e, int16_t ch);
// A word's braille, after the italic and underline signs unless it
// continues a joined group.
void outword(EngineContext& e, const char* word);
// outword for a word of len characters at the start of 32 readable bytes,
// zero after the word when it is shorter (the word cache's braille): the
// same result, copied in one move of fixed size.
void outwordfixed(EngineContext& e, const char* word, int len);

}  // namespace zan
