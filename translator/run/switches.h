// zan's use of the switch language (translator/run/switchlang.h): each
// switch of the command line or of a configuration line applied to the
// run's settings, an unknown one reported, the title stored.
#pragma once
#include "translator/run/zan.h"

namespace zan {

void processcmdstring(Zan& z, char* str);  // may lower str in place
void commandhandler(Zan& z);               // argv[3] onwards
void titlehandler(Zan& z, const char* str);

}  // namespace zan
