// The braille of one input line, as the engine leaves it in outbuf, for the
// engine's tests.
#pragma once
#include <string>

#include "translator/engine/scanner.h"
#include "translator/run/test_run.h"

namespace zan {

inline std::string braille(TestRun& t, const std::string& line) {
  t.place(line);
  translateline(t.z);
  return t.outbuf();
}

}  // namespace zan
