// Read and write failures injected through the file interface into whole
// translation runs in the process: the run stops, says why on the error
// output, keeps what it had translated and never reports success.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/test_text.h"
#include "translator/run/consoleio.h"
#include "translator/run/test_run.h"
#include "translator/run/translation_run.h"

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
    if (c.write_fails_at != -1)
      t.fs.fail_write_after["run.brl"] = c.write_fails_at == -2 ? -1 : c.write_fails_at;
    // The braille file of an earlier run: an unfinished translation must
    // not take its place.
    t.fs.files["run.brl"] = "old braille";
    t.z.argv = {"zan", c.input, "run.brl", "/q", "/1", "/u", "/o"};
    EXPECT_EQ(zan::zanmain(t.z), c.status) << c.what;
    EXPECT_EQ(t.errout.substr(0, std::string(c.report).size()), c.report) << c.what;
    EXPECT_EQ(t.fs.files["run.brl"], "old braille") << c.what;
    EXPECT_EQ(t.console.bells, 0) << c.what << ": the bell of a finished quiet run";
    if (c.write_fails_at >= 0) {
      // A full disk stops the reading too: the run does not go on to the
      // end of a text it cannot write.
      EXPECT_LT(t.z.run.lines_translated, 40000) << c.what;
    }
  }
}

// The question about an existing file gets only wrong keys: from a script
// it gives up after ten and cancels; someone at a keyboard is asked on.
TEST(FaultInjection, WrongAnswersFromAScriptEndTheQuestion) {
  zan::TestRun script;
  script.console.scripted = true;
  script.console.type(std::string(50, 'y'));
  EXPECT_EQ(zan::exstchk(script.z, "out.brl"), -1);
  EXPECT_EQ(script.console.bells, 9);
  EXPECT_EQ(script.console.keys.size(), 40u) << "keys read past the tenth wrong one";

  zan::TestRun keyboard;
  keyboard.console.type(std::string(50, 'y') + "a");
  EXPECT_EQ(zan::exstchk(keyboard.z, "out.brl"), 1);
  EXPECT_EQ(keyboard.console.bells, 50);
}

}  // namespace
