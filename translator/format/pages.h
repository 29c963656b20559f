// Line ends, braille pages, page numbers, print-page indicators, page wait.
#pragma once
#include <cstdint>

#include "translator/run/zan.h"

namespace zan {

void newline(Zan& z);
void linesent(Zan& z);
void sendlines(Zan& z, int16_t num);
void firstpage(Zan& z);
void lastpage(Zan& z);
void newprintpage(Zan& z);
void strtobrlnum(char* string);
int16_t tobnum(int16_t ch);
void dopagewait(Zan& z);

}  // namespace zan
