// Translator macros ("/tm"): time, date, line number, names and sizes.
#pragma once
#include <cstdint>

#include "translator/engine/engine_context.h"

namespace zan {

int16_t macrohandler(EngineContext& e, const char* word);

}  // namespace zan
