// The braille of one input line, as the engine leaves it in the braille
// line, for the engine's tests.  The line goes through the run's
// translation, so that what the scanner stops at is carried out as in a
// run.
#pragma once
#include <string>

#include "translator/run/lineloop.h"
#include "translator/run/test_run.h"

namespace zan {

inline std::string braille(TestRun& t, const std::string& line) {
  t.place(line);
  translate(t.z);
  return t.outbuf();
}

}  // namespace zan
