// The switch language: command-line words (a bare "/title=" joins the next
// word) and single switch strings, recognised in any case, numbers read
// with blanks, signs and trailing text.
//
// Input: words separated by line feeds, given as argv[3] onwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_input.h"
#include "translator/run/switches.h"
#include "translator/run/test_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zanfuzz::Input in(data, size);
  auto t = std::make_unique<zan::TestRun>();
  zan::Zan& z = t->z;
  z.argv = {"zan", "in.txt", "out.brl"};
  for (const std::string& w : zanfuzz::lines_of(in.rest())) z.argv.push_back(w);
  zan::commandhandler(z);
  // Every word is also a switch on its own, as a configuration line is.
  for (std::size_t i = 3; i < z.argv.size(); ++i) {
    std::string copy = z.argv[i];
    zan::processcmdstring(z, copy.data());
  }
  if (std::memchr(z.set.title, 0, sizeof z.set.title) == nullptr) {
    std::fprintf(stderr, "broken: title unterminated\n");
    std::abort();
  }
  if (z.set.istitle != 0 && z.set.istitle != 1) std::abort();
  return 0;
}
