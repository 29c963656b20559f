// A fresh translation run on an in-memory console, file system and clock,
// for tests.  The output file "out.brl" is open for writing from the start.
#pragma once
#include <cstring>
#include <string>

#include "console/memory_console.h"
#include "testing/fixed_clock.h"
#include "testing/memory_files.h"
#include "translator/run/zan.h"

namespace zan {

struct TestRun {
  con::MemoryConsole console;
  dosio::MemoryFileSystem fs;
  dosio::FixedClock clock;
  std::string errout;  // what the run reported on the error output
  Zan z;

  TestRun() : z(platform()) {
    std::string err;
    z.outfile = std::make_unique<dosio::TextWriter>(fs.open_write("out.brl", false, &err));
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
    std::memset(z.in.inbuf, 0, sizeof z.in.inbuf);
    std::memcpy(z.in.inbuf, text.data(), text.size());
    z.in.ibuflen = static_cast<int16_t>(text.size());
    z.in.iptr = 0;
    z.out.optr = 0;
  }

  std::string outbuf() const { return std::string(z.out.outbuf); }

  // Everything written to the output file so far, as bytes on disk.
  std::string output() {
    z.outfile->flush();
    return fs.files["out.brl"];
  }
};

}  // namespace zan
