// Line ends, braille pages, page numbers, print-page indicators, page wait.
#include "translator/format/pages.h"

namespace zan {

void newline(Zan& z) { z.outfile->putc('\n'); }
void linesent(Zan& z) { (void)z; }
void sendlines(Zan& z, int16_t num) {
  for (int16_t i = 0; i < num; ++i) newline(z);
}
void firstpage(Zan& z) { (void)z; }
void lastpage(Zan& z) { (void)z; }
void newprintpage(Zan& z) { (void)z; }
void strtobrlnum(char* string) { (void)string; }
int16_t tobnum(int16_t ch) { return ch; }
void dopagewait(Zan& z) { (void)z; }

}  // namespace zan
