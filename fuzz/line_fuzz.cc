// The line translator under random settings: grade, strip and bracket
// switches, tab modes, repeat and space limits, tilde commands and macros
// in the text, margins and page options for the lines the text sends.
//
// Input: settings bytes, one byte of run choices, then text whose lines
// are translated one after another as a run would translate them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dosio/textreader.h"
#include "fuzz/fuzz_input.h"
#include "translator/engine/exceptions.h"
#include "translator/engine/scanner.h"
#include "translator/engine/test_line.h"
#include "translator/format/outline.h"
#include "translator/run/lineloop.h"
#include "translator/run/test_run.h"

namespace {

// A few user exceptions, so that the lookup is on the path of each word.
constexpr char kExceptions[] = "mother=mother\nb=but\nthe=t\nzz=a=b\ncat = c1t\n";

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zanfuzz::Input in(data, size);
  auto t = std::make_unique<zan::TestRun>();
  zan::Zan& z = t->z;
  // Margins, spacing and page sizes of up to 32767 lines or cells make
  // output that big on purpose; the memory "disk" is full at 1 MB so that
  // such runs stay within the fuzzer's memory.
  t->fs.fail_write_after["out.brl"] = 1 << 20;
  std::string err;
  z.lay.outfile = std::make_unique<dosio::TextWriter>(t->fs.open_write("out.brl", false, &err));
  zanfuzz::random_settings(in, z.set);
  zan::applysettings(z);
  const uint8_t choices = in.byte();
  const bool send = choices & 1;
  std::snprintf(z.run.input_file, sizeof z.run.input_file, "in.txt");
  std::snprintf(z.run.output_file, sizeof z.run.output_file, "out.brl");
  if (choices & 2) {
    t->fs.files["zan.xpt"] = kExceptions;
    dosio::TextReader xpt(t->fs.open_read("zan.xpt", &err));
    zan::getxptwords(z.eng, xpt);
  }
  for (const std::string& line : zanfuzz::lines_of(in.rest())) {
    zan::placeline(z.eng, line.data(), static_cast<int>(line.size()));
    zan::translate(z);
    check(std::memchr(z.eng.out.outbuf, 0, sizeof z.eng.out.outbuf) != nullptr,
          "outbuf unterminated");
    check(z.eng.out.optr >= 0 && z.eng.out.optr < zan::BrailleLine::kSize,
          "optr out of the buffer");
    check(z.eng.in.iptr >= 0 && z.eng.in.iptr <= zan::InputLine::kSize, "iptr out of the buffer");
    if (send) zan::sendbraille(z);
    if (z.run.escape) break;             // ~t ends a run after its line
    if (z.lay.outfile->failed()) break;  // so does a full disk
  }
  z.lay.outfile->close();
  return 0;
}
