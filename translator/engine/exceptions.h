// The user's exceptions file zan.xpt: whole-word replacements.
#pragma once
#include "dosio/textreader.h"
#include "translator/run/zan.h"

namespace zan {

void getxptwords(Zan& z, dosio::TextReader& fp);
void strparse(const char* s1, char* s2, char* s3);

}  // namespace zan
