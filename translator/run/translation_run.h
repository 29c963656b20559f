// The whole course of one translation, from the argument checks to the
// statistics.  Returns the exit status.
#pragma once
#include "translator/run/exitstatus.h"
#include "translator/run/zan.h"

namespace zan {

int zanmain(Zan& z);

}  // namespace zan
