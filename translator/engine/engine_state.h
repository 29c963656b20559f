// State of the translation engine that lives for the whole run: the flags the
// scanner carries from line to line and the user's exceptions.
#pragma once
#include <cstdint>

namespace zan {

struct ScanFlags {
  int16_t qt = 1;          // 1 outside a quotation
  int16_t apost = 0;       // the last character passed was an apostrophe
  int16_t pointflag = 0;   // the number sign for the coming digits is written
  int16_t lettersign = 0;  // a letter sign was written after a number
  int16_t joinedword = 0;  // the next word joins the previous one
};

struct EngineState {
  ScanFlags scan;
  // The exceptions table and any per-run caches are added by the engine.
};

}  // namespace zan
