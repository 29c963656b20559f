// A fresh translation run on an in-memory console, file system and clock,
// for tests.  The output file "out.brl" is open for writing from the start.
// A test sets the options in z.set as the user would; eng() and lay() pass
// them on to the contexts (as the run does at start-up) whenever they have
// changed since, and give the context to call the engine or the formatter
// with.
#pragma once
#include <cstring>
#include <string>

#include "testing/fixed_clock.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"
#include "translator/run/zan.h"

namespace zan {

struct TestRun {
  con::MemoryConsole console;
  dosio::MemoryFileSystem fs;
  dosio::FixedClock clock;
  std::string errout;  // what the run reported on the error output
  Zan z;
  Settings applied;  // the options the contexts were last given

  TestRun() : z(platform()) {
    std::string err;
    z.lay.outfile = std::make_unique<dosio::TextWriter>(fs.open_write("out.brl", false, &err));
  }

  void sync() {
    if (std::memcmp(&applied, &z.set, sizeof applied) == 0) return;
    applysettings(z);
    applied = z.set;
  }
  EngineContext& eng() {
    sync();
    return z.eng;
  }
  LayoutContext& lay() {
    sync();
    return z.lay;
  }

  Platform platform() {
    Platform p;
    p.console = &console;
    p.fs = &fs;
    p.clock = &clock;
    p.progdir = "/prog/";
    p.progpath = "/prog/zan";
    p.error_capture = &errout;
    return p;
  }

  // Places one input line as the run's reader does: inbuf, ibuflen, iptr and
  // optr set, trailing blanks kept as given.
  void place(const std::string& text) {
    sync();
    std::memset(z.eng.in.inbuf, 0, sizeof z.eng.in.inbuf);
    std::memcpy(z.eng.in.inbuf, text.data(), text.size());
    z.eng.in.ibuflen = static_cast<int16_t>(text.size());
    z.eng.in.iptr = 0;
    z.eng.out.optr = 0;
  }

  std::string outbuf() const { return std::string(z.eng.out.outbuf); }

  // Everything written to the output file so far, as bytes on disk.
  std::string output() {
    z.lay.outfile->flush();
    return fs.files["out.brl"];
  }
};

}  // namespace zan
