// Translator macros ("/tm"): time, date, line number, names and sizes.
#pragma once
#include <cstdint>

#include "translator/run/zan.h"

namespace zan {

int16_t macrohandler(Zan& z, const char* word);

}  // namespace zan
