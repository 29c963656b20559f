// The command-line habits both programs share, looked at before their own
// words: "-h", "--help" and "--version" as the first word, and "--", after
// which every word is a name, even one that begins with "-".
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace dosio {

struct CommandLine {
  enum class Ask { kRun, kHelp, kVersion };
  Ask ask = Ask::kRun;
  std::vector<std::string> words;  // after the program's name, without the "--"
  std::size_t names_from = static_cast<std::size_t>(-1);  // words from here came after "--"

  // words[i] begins with "-" (and is not "-" alone) and came before "--":
  // an option the program does not have, never the name of a file to make.
  bool is_option(std::size_t i) const;
};

CommandLine readcommandline(int argc, const char* const* argv);

}  // namespace dosio
