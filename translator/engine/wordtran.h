// The word translator: capitals, letter sign and the Grade 2 contractions.
#pragma once
#include <cstdint>

#include "translator/run/zan.h"

namespace zan {

void translateword(Zan& z);
void wordtran(const char* word, char* dest, int16_t lvl);
int substitute(char* word, const char* string, const char* contract);
void startwordreplace(char* word, const char* str1, const char* str2);
void bowcnthandler(char* word);
void notstarthandler(char* word);
void midwordhandler(char* word);
void do_be_handler(char* word);
void sethighbits(char* string);
void clearhighbits(char* string);

}  // namespace zan
