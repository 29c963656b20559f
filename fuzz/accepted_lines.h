// Whether the translator takes every line of a file that zancfg wrote: the
// two programs meet only in that file, and each line zancfg writes must be
// a switch the translator knows.
#pragma once
#include <memory>
#include <string>

#include "translator/run/switches.h"
#include "translator/run/test_run.h"

namespace zanfuzz {

// The first line of the DOS text that the translator reports as an unknown
// switch, or an empty string when it knows them all.
inline std::string first_refused_line(const std::string& dos_text) {
  std::size_t start = 0;
  while (start < dos_text.size()) {
    std::size_t end = dos_text.find("\r\n", start);
    if (end == std::string::npos) return "(no line end) " + dos_text.substr(start);
    std::string line = dos_text.substr(start, end - start);
    start = end + 2;
    auto t = std::make_unique<zan::TestRun>();
    zan::processcmdstring(t->z, line.data());
    if (t->console.transcript.find("Unknown switch") != std::string::npos) return line;
  }
  return std::string();
}

}  // namespace zanfuzz
