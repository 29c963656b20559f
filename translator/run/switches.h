// The switch language of the command line and the configuration file.
#pragma once
#include "translator/run/zan.h"

namespace zan {

void processcmdstring(Zan& z, char* str);  // may lower str in place
void commandhandler(Zan& z);               // argv[3] onwards
void titlehandler(Zan& z, const char* str);

}  // namespace zan
