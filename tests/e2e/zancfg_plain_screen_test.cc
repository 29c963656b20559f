// zancfg with no terminal at all (output to a pipe, keys from a script), as
// a screen reader or a log sees it: its whole output compared with a
// golden file.  No boxes, each prompt on a line of its own, each value
// taken said once on its own line, control bytes of the file shown as
// visible escapes, no bell bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/pty/run_process.h"

namespace {

namespace fs = std::filesystem;

const std::string kZancfg = ZANCFG_BINARY;
const fs::path kGolden = fs::path(ZAN_SOURCE_DIR) / "tests/e2e/screens/zancfg_plain.screen";

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ZancfgPlainScreen, WholeSessionMatchesTheGoldenFile) {
  e2e::TempDir dir;
  // A title whose bytes would rename the terminal's window if written raw.
  dir.write("zan.cfg", "/p\r\n/title=Old\x1b]2;owned\x07 Title\r\n");
  e2e::RunOptions opt;
  opt.cwd = dir.path();
  // General: quiet on.  Page layout: Escape in the "lines on page" field
  // (the value stays), a refused left margin then 7, form feed detection
  // after a refused Escape, a new title.  Translator: tab stops of 9.  Save.
  const std::string ctrl_end = "\x1b[1;5F";
  opt.input =
      "gq2x"
      "pn12\x1b"
      "l" +
      ctrl_end + "40000\r" + ctrl_end +
      "7\r"
      "s\x1b"
      "f"
      "t" +
      ctrl_end +
      "New Title\r"
      "x"
      "tz" +
      ctrl_end +
      "9\r"
      "x"
      "s";
  e2e::RunResult r = e2e::run_program({kZancfg, "zan.cfg"}, opt);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string golden = slurp(kGolden);
  ASSERT_FALSE(golden.empty()) << kGolden;
  EXPECT_EQ(r.out, golden);
  EXPECT_EQ(r.out.find('\a'), std::string::npos);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.out.find("+---"), std::string::npos) << "no box";
  EXPECT_EQ(dir.read("zan.cfg"),
            "/p\r\n/fn=1\r\n/rm=30\r\n/lm=7\r\n/pl=25\r\n/title=New Title\r\n/ms=1\r\n/ts=2\r\n"
            "/mb=2\r\n/q\r\n/s\r\n/tsz=9\r\n/ppn=f\r\n/is=4\r\n/ppl=54\r\n/rpt=4\r\n");
}

}  // namespace
