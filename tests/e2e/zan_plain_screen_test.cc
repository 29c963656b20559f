// zan with no terminal at all, as a log file or a screen reader gets it:
// progress figures on lines of their own, reports of errors and warnings on
// the error output, no bell byte, and control bytes from a configuration
// line or a file name shown as visible escapes, never raw.
#include <gtest/gtest.h>

#include <string>

#include "tests/pty/run_process.h"

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;

RunResult zan(const TempDir& dir, const std::vector<std::string>& args,
              const std::string& keys = "") {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.unsetenv = {"ZAN"};
  opt.input = keys;
  std::vector<std::string> argv{kZan};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::run_program(argv, opt);
}

TEST(ZanPlainScreen, ProgressEveryTenPercentOnItsOwnLine) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "the cat sat on the mat\n";
  dir.write("in.txt", text);
  RunResult r = zan(dir, {"in.txt", "out.brl", "/1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("working, please wait... <escape> to abort \n10%\n20%\n30%\n40%\n50%\n"
                       "60%\n70%\n80%\n90%\n100% \n\nThank you for using this program\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("5%"), std::string::npos);
}

TEST(ZanPlainScreen, ControlBytesAreShownAsEscapes) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  // A configuration line that would rename the terminal's window.
  dir.write("bad.cfg", "/\x1b]2;owned\x07\r\n");
  const std::string odd = "in\x1b[2J.txt";
  dir.write(odd, "cd\n");
  RunResult r = zan(dir, {odd, "out.brl", "/1", "/o", "@bad.cfg"}, "k");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Unknown switch '/^[]2;owned'\npress a key:  ");
  EXPECT_NE(r.out.find("translating in^[[2J.txt to out.brl\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.out.find('\a'), std::string::npos);
  // The error report for a name with control bytes, too.
  r = zan(dir, {"no\x1b]2;x\x07.txt", "out.brl", "/q", "/o"});
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "no^[]2;x^G.txt: No such file or directory\n");
}

}  // namespace
