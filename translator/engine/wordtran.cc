#include "translator/engine/wordtran.h"

#include <cstring>

namespace zan {

void translateword(Zan&) {}
void wordtran(const char* word, char* dest, int16_t) { std::strcpy(dest, word); }
int substitute(char*, const char*, const char*) { return 0; }
void startwordreplace(char*, const char*, const char*) {}
void bowcnthandler(char*) {}
void notstarthandler(char*) {}
void midwordhandler(char*) {}
void do_be_handler(char*) {}
void sethighbits(char* s) {
  for (; *s; ++s) *s = static_cast<char>(*s | 0x80);
}
void clearhighbits(char* s) {
  for (; *s; ++s) *s = static_cast<char>(*s & 0x7f);
}

}  // namespace zan
