// The command-line habits of both programs: "-h", "--help" and "--version"
// answer and end with status 0, creating nothing; a name that begins with
// "-" is a file only after "--".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/pty/run_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;
const std::string kZancfg = ZANCFG_BINARY;

RunResult run(const TempDir& dir, std::vector<std::string> argv, const std::string& keys = "") {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.unsetenv = {"ZAN"};
  opt.input = keys;
  return e2e::run_program(argv, opt);
}

std::size_t entries(const TempDir& dir) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

TEST(CommandLine, HelpAndVersionCreateNothing) {
  const struct {
    std::string program, arg, starts;
  } cases[] = {
      {kZan, "-h", "usage: zan <infile> <outfile> [<switches>] [@<cfgfile>]\n"},
      {kZan, "--help", "usage: zan <infile> <outfile> [<switches>] [@<cfgfile>]\n"},
      {kZan, "--version", "zan "},
      {kZancfg, "-h", "usage: zancfg <cfgfile>\n"},
      {kZancfg, "--help", "usage: zancfg <cfgfile>\n"},
      {kZancfg, "--version", "zancfg "},
  };
  for (const auto& c : cases) {
    TempDir dir;
    RunResult r = run(dir, {c.program, c.arg, "out.brl"});
    EXPECT_EQ(r.status, 0) << c.program << " " << c.arg;
    EXPECT_EQ(r.out.rfind(c.starts, 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(entries(dir), 0u) << c.program << " " << c.arg << " made a file";
  }
  // One version for both, the build's.
  TempDir dir;
  RunResult a = run(dir, {kZan, "--version"});
  RunResult b = run(dir, {kZancfg, "--version"});
  EXPECT_EQ(a.out.substr(4), b.out.substr(7));
  EXPECT_NE(a.out, "zan \n");
}

TEST(CommandLine, NamesBeginningWithADashOnlyAfterTheEndOfOptions) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  // A mistyped option is no output file.
  RunResult r = run(dir, {kZan, "in.txt", "-o"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("-o"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("-o"));
  r = run(dir, {kZancfg, "--hlep"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("unknown option --hlep"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("--hlep"));
  EXPECT_EQ(entries(dir), 1u);

  // After "--" the names are the user's.
  r = run(dir, {kZan, "--", "in.txt", "-o", "/q", "/1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("-o"), "ab\r\n\r\n");
  r = run(dir, {kZancfg, "--", "-x.cfg"}, "gq2xs");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dir.read("-x.cfg").find("/q\r\n"), std::string::npos);
  // The bare call keeps its pages of switches.
  r = run(dir, {kZan});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("Press a key for next page:  "), std::string::npos);
}

}  // namespace
