/*
 * Splits argv into words in one pass, then looks at the first word alone for a help or version
 * request.
 */
#include "dosio/cmdline.h"

namespace dosio {

bool CommandLine::is_option(std::size_t i) const {
  if (i >= words.size() || i >= names_from) return false;
  const std::string& w = words[i];
  return w.size() > 1 && w[0] == '-';
}

CommandLine readcommandline(int argc, const char* const* argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string w = argv[i];
    if (w == "--" && cl.names_from == static_cast<std::size_t>(-1)) {
      cl.names_from = cl.words.size();
      continue;
    }
    cl.words.push_back(w);
  }
  // names_from is 0 when "--" came first: in "-- --help" the word is a name and asks for nothing.
  if (!cl.words.empty() && cl.names_from != 0) {
    const std::string& first = cl.words[0];
    if (first == "-h" || first == "--help") cl.ask = CommandLine::Ask::kHelp;
    if (first == "--version") cl.ask = CommandLine::Ask::kVersion;
  }
  return cl;
}

}  // namespace dosio
