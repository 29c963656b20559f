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
// The Grade 2 rule steps and the contraction search, in place, on a word in
// small letters (at most 40, in a buffer of 48).  A character that is not a
// small letter stands for itself and takes part in no contraction.
void contractword(char* word);
void clearhighbits(char* string);

}  // namespace zan
