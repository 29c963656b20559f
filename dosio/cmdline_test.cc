/*
 * Runs argument lists through the parser and checks the words kept, what was asked for and which
 * words count as options; a small helper supplies the program name that the parser skips.
 */
#include "dosio/cmdline.h"

#include <gtest/gtest.h>

namespace dosio {
namespace {

CommandLine read(std::vector<const char*> args) {
  // The parser starts at argv[1], so without this the first argument under test would be lost.
  args.insert(args.begin(), "prog");
  return readcommandline(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, HelpVersionAndTheEndOfOptions) {
  const struct {
    std::vector<const char*> args;
    CommandLine::Ask ask;
    std::vector<std::string> words;
  } cases[] = {
      {{"-h"}, CommandLine::Ask::kHelp, {"-h"}},
      {{"--help", "in.txt"}, CommandLine::Ask::kHelp, {"--help", "in.txt"}},
      {{"--version"}, CommandLine::Ask::kVersion, {"--version"}},
      {{"in.txt", "-h"}, CommandLine::Ask::kRun, {"in.txt", "-h"}},  // only as the first word
      {{"--", "--help"}, CommandLine::Ask::kRun, {"--help"}},        // a name after "--"
      {{"in.txt", "--", "-out", "--"}, CommandLine::Ask::kRun, {"in.txt", "-out", "--"}},
      {{}, CommandLine::Ask::kRun, {}},
  };
  for (const auto& c : cases) {
    CommandLine cl = read(c.args);
    EXPECT_EQ(cl.ask, c.ask);
    EXPECT_EQ(cl.words, c.words);
  }
}

TEST(CommandLine, WordsThatLookLikeOptions) {
  CommandLine cl = read({"-in", "-", "--", "-out"});
  EXPECT_TRUE(cl.is_option(0));
  EXPECT_FALSE(cl.is_option(1)) << "\"-\" alone is a name";
  // The "--" itself is dropped, so names_from is 2 and word 2 is "-out"; index 9 lies past the
  // three words.
  EXPECT_FALSE(cl.is_option(2)) << "after \"--\"";
  EXPECT_FALSE(cl.is_option(9));
  cl = read({"in.txt", "-o"});
  EXPECT_TRUE(cl.is_option(1));
}

}  // namespace
}  // namespace dosio
