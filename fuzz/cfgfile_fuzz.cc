// zan's configuration-file reader: lines of switches in a DOS text file,
// pieces of long lines, carriage returns, Ctrl-Z, "@" lines.
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dosio/textreader.h"
#include "translator/run/cfgfile.h"
#include "translator/run/test_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto t = std::make_unique<zan::TestRun>();
  t->fs.files["zan.cfg"] = std::string(reinterpret_cast<const char*>(data), size);
  std::string err;
  dosio::TextReader fp(t->fs.open_read("zan.cfg", &err));
  zan::cfgfilehandler(t->z, fp);
  if (std::memchr(t->z.set.title, 0, sizeof t->z.set.title) == nullptr) {
    std::fprintf(stderr, "broken: title unterminated\n");
    std::abort();
  }
  return 0;
}
