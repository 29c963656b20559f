#include "translator/engine/scanner.h"

#include "translator/format/outline.h"

namespace zan {

void translateline(Zan& z) {
  while (z.in.iptr < z.in.ibuflen) outchr(z, static_cast<unsigned char>(z.in.inbuf[z.in.iptr++]));
}
void copywhitespace(Zan&) {}
void numberhandler(Zan&) {}
void quotehandler(Zan&) {}
void getword(Zan&, char* word) { word[0] = 0; }
void outcapital(Zan&, const char*) {}
void stripblanks(Zan& z) {
  while (z.in.iptr < z.in.ibuflen && z.in.inbuf[z.in.iptr] == ' ') ++z.in.iptr;
}

}  // namespace zan
