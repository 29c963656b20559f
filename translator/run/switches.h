// zan's use of the switch language (translator/run/switchlang.h): each
// switch of the command line or of a configuration line applied to the
// run's settings, an unknown one reported, the title stored.
#pragma once
#include "translator/run/zan.h"

namespace zan {

// Applies one switch string; may lower str in place.  A string that is no
// switch is reported and waits for a key: -1 when that key was Escape (or
// a signal came), else 0.  With no keys left the wait is no answer: 0.
int16_t processcmdstring(Zan& z, char* str);
void commandhandler(Zan& z);  // argv[3] onwards
void titlehandler(Zan& z, const char* str);

}  // namespace zan
