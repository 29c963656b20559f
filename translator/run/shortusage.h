// What zan says for "-h", "--help" and "--version": a short usage or its
// version, on standard output, before any screen.  The bare call keeps the
// pages of switches (usage()).
#pragma once
#include <cstdio>

namespace zan {

void shortusage(std::FILE* out);
void showversion(std::FILE* out);

}  // namespace zan
