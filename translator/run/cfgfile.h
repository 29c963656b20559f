// The configuration file reader.
#pragma once
#include "dosio/textreader.h"
#include "translator/run/zan.h"

namespace zan {

// Returns -1 when Escape was pressed at the wait after a line that is no
// switch: the rest of the file is not read, and the run is cancelled.
int16_t cfgfilehandler(Zan& z, dosio::TextReader& fp);

}  // namespace zan
