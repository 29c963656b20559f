// The exceptions-file reader: "pattern=replacement" lines read in pieces of
// 44 characters, at most 1536 entries, the first entry of a pattern winning.
// The indexed lookup is checked against a plain scan of the loaded entries,
// and the patterns are then translated as words.
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dosio/textreader.h"
#include "translator/engine/exceptions.h"
#include "translator/engine/scanner.h"
#include "translator/engine/test_line.h"
#include "translator/run/test_run.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto t = std::make_unique<zan::TestRun>();
  zan::Zan& z = t->z;
  t->fs.files["zan.xpt"] = std::string(reinterpret_cast<const char*>(data), size);
  std::string err;
  dosio::TextReader fp(t->fs.open_read("zan.xpt", &err));
  zan::getxptwords(z.eng, fp);

  const zan::ExceptionsTable& x = z.eng.exceptions;
  check(x.xptentries <= zan::ExceptionsTable::kMaxEntries, "too many entries");
  check(x.xpt.size() == x.xptentries, "entry count");
  std::string words;
  for (std::size_t i = 0; i < x.xpt.size(); ++i) {
    const char* pat = x.text.data() + x.xpt[i].pattern;
    const char* rep = x.text.data() + x.xpt[i].replacement;
    const std::size_t plen = std::strlen(pat);
    check(plen > 0 && plen <= 44 && std::strlen(rep) > 0 && std::strlen(rep) <= 44,
          "entry lengths");
    check(std::strchr(pat, '=') == nullptr, "pattern holds '='");
    check(std::strchr(pat, '\n') == nullptr && std::strchr(rep, '\n') == nullptr, "line feed kept");
    const char* first = nullptr;
    for (std::size_t j = 0; j <= i && !first; ++j)
      if (std::strcmp(x.text.data() + x.xpt[j].pattern, pat) == 0)
        first = x.text.data() + x.xpt[j].replacement;
    const char* found = zan::xptlookup(z.eng, pat, static_cast<int>(plen));
    check(found != nullptr && std::strcmp(found, first) == 0, "lookup is not the first entry");
    if (words.size() + plen + 1 < 8000) words += std::string(pat) + " ";
  }
  zan::translate_text_line(z.eng, words.data(), static_cast<int>(words.size()));
  return 0;
}
