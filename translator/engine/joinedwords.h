// Joined words: of/and/for/with before the or a; to/into/by attached.
#pragma once
#include <cstdint>

#include "translator/engine/engine_context.h"

namespace zan {

int16_t specialwordhandler(EngineContext& e, const char* word);
int16_t islastword(EngineContext& e);

}  // namespace zan
