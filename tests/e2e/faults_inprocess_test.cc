// Read and write failures injected through the file interface into whole
// translation runs in the process: the run stops, says why on the error
// output, keeps what it had translated and never reports success.
#include <gtest/gtest.h>

#include <string>

#include "translator/run/test_run.h"
#include "translator/run/translation_run.h"
#include "tests/e2e/test_text.h"

namespace {

using e2e::repeat;

struct FailCase {
  const char* what;
  const char* input;       // "con" reads standard input
  int64_t read_fails_at;   // -1: reads never fail
  int64_t write_fails_at;  // -1: writes never fail; -2: the open fails
  int status;
  const char* report;
};

TEST(FaultInjection, FailedReadsAndWritesEndTheRunWithTheirStatus) {
  const std::string text = repeat("abcd\n", 40000);  // 200 000 bytes
  const FailCase cases[] = {
      {"read error at the start", "in.txt", 0, -1, 5, "in.txt: Input/output error\n"},
      {"read error in the middle", "in.txt", 100000, -1, 5, "in.txt: Input/output error\n"},
      {"read error on standard input", "con", 5000, -1, 5, "con: Input/output error\n"},
      {"disk full in the middle", "in.txt", -1, 100000, 6, "run.brl: No space left on device\n"},
      {"disk full at once", "in.txt", -1, 0, 6, "run.brl: No space left on device\n"},
      {"output cannot be opened", "in.txt", -1, -2, 6, "run.brl: Permission denied\n"},
      {"both: the write error counts", "in.txt", 150000, 1000, 6,
       "run.brl: No space left on device\n"},
  };
  for (const FailCase& c : cases) {
    zan::TestRun t;
    t.fs.files["in.txt"] = text;
    t.fs.stdin_bytes = text;
    if (c.read_fails_at >= 0) t.fs.fail_read_after[c.input] = c.read_fails_at;
    if (c.write_fails_at != -1) t.fs.fail_write_after["run.brl"] = c.write_fails_at == -2 ? -1 : c.write_fails_at;
    t.z.argv = {"zan", c.input, "run.brl", "/q", "/bs", "/1", "/u"};
    EXPECT_EQ(zan::zanmain(t.z), c.status) << c.what;
    EXPECT_EQ(t.errout.substr(0, std::string(c.report).size()), c.report) << c.what;
    std::string out = t.fs.files["run.brl"];
    // Whatever reached the output is braille of whole lines of the text;
    // the failed read ends the text as its end would, with one empty line.
    if (c.write_fails_at == -1) {
      ASSERT_GE(out.size(), 2u) << c.what;
      EXPECT_EQ(out.substr(out.size() - 2), "\r\n") << c.what;
      out.resize(out.size() - 2);
      EXPECT_EQ(out.size() % 6, 0u) << c.what;
      EXPECT_TRUE(out == repeat("abcd\r\n", out.size() / 6)) << c.what << ": not whole lines";
    }
    if (c.read_fails_at > 0 && c.write_fails_at == -1) {
      EXPECT_GE(out.size(), static_cast<std::size_t>(c.read_fails_at) / 5 * 6 - 6)
          << c.what << ": lines read before the error are lost";
    }
    if (c.write_fails_at >= 0) {
      EXPECT_EQ(out.size(), static_cast<std::size_t>(c.write_fails_at)) << c.what;
      // A full disk stops the reading too: the run does not go on to the
      // end of a text it cannot write.
      EXPECT_LT(t.z.run.lines_translated, 40000) << c.what;
    }
  }
}

}  // namespace
