// A fresh engine for its tests, and the braille of one input line as the
// engine leaves it in the braille line.  The engine stops where the run
// must act; here the only such place is a form feed that starts a print
// page, which stays in the text as the layout leaves it when no braille
// line is pending.  Commands are the run's, and are tested there.
#pragma once
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "testing/fixed_clock.h"
#include "testing/memory_files.h"
#include "translator/engine/engine_context.h"
#include "translator/engine/scanner.h"

namespace zan {

struct TestEngine {
  dosio::FixedClock clock;
  dosio::MemoryFileSystem fs;  // for the tests' exceptions files
  std::unique_ptr<EngineContext> owned = std::make_unique<EngineContext>();
  EngineContext& e = *owned;

  TestEngine() { e.macro.clock = &clock; }
  EngineContext& eng() { return e; }

  // Places one input line as the run's reader does: inbuf, ibuflen, iptr and
  // optr set, trailing blanks kept as given.
  void place(const std::string& text) {
    std::memset(e.in.inbuf, 0, sizeof e.in.inbuf);
    std::memcpy(e.in.inbuf, text.data(), text.size());
    e.in.ibuflen = static_cast<int16_t>(text.size());
    e.in.iptr = 0;
    e.out.optr = 0;
  }
  std::string outbuf() const { return std::string(e.out.outbuf); }
};

inline std::string braille(TestEngine& t, const std::string& line) {
  t.place(line);
  for (Stop why = translateline(t.e); why != Stop::kEnd; why = resumeline(t.e)) {
    EXPECT_EQ(why, Stop::kFormFeed) << line;
    keepformfeed(t.e);
  }
  return t.outbuf();
}

}  // namespace zan
