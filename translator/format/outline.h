// The output line: the engine appends braille to outbuf with outchr and
// outword; sendline turns it into formatted (or unformatted) output lines.
#pragma once
#include <cstdint>

#include "translator/run/zan.h"

namespace zan {

void outchr(Zan& z, int16_t ch);
void outword(Zan& z, const char* word);
// outword for a word of len characters at the start of 32 readable bytes,
// zero after the word when it is shorter (the word cache's braille): the
// same result, copied in one move of fixed size.
void outwordfixed(Zan& z, const char* word, int len);
void sendline(Zan& z);
void stringout(Zan& z);
int16_t getspace(Zan& z, int16_t max);
void stripoutbuf(Zan& z);
void sendspaces(Zan& z, int16_t num);
// Copies len characters of word from start into substr and terminates them;
// leaves substr untouched when start is not inside word.
void getsubstr(const char* word, int start, int len, char* substr);

}  // namespace zan
