// What the translator shows and asks on the console.
#pragma once
#include <cstdint>

#include "translator/run/zan.h"

namespace zan {

void usage(Zan& z);
int16_t exstchk(Zan& z, const char* filename);
void showpercent(Zan& z);
void douserpause(Zan& z);
// The pause at the end of a braille page: false when the user chose to go
// on without pausing ("c").
bool pagewaitprompt(Zan& z);
void displaytime(Zan& z, int32_t start, int32_t end, int32_t lines);
int ctrlbrk_handler(Zan& z);
void banner(Zan& z);
// The build date as shown: the compiler's "Dec  5 2026" becomes "Dec 05 2026".
// out holds 12 bytes.
void builddate(const char* compiler_date, char* out);

}  // namespace zan
