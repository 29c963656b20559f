// The configuration file reader.
#pragma once
#include "dosio/textreader.h"
#include "translator/run/zan.h"

namespace zan {

void cfgfilehandler(Zan& z, dosio::TextReader& fp);

}  // namespace zan
