// Joined words: of/and/for/with before the or a; to/into/by attached.
#pragma once
#include <cstdint>

#include "translator/run/zan.h"

namespace zan {

int16_t specialwordhandler(Zan& z, const char* word);
int16_t nextword(Zan& z, const char* wrd);
int16_t islastword(Zan& z);

}  // namespace zan
