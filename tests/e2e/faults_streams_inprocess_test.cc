// Whole runs in the process on memory files that model one standard input
// shared by every reader, standard input and output redirected from and to
// files, files reachable under several names, and a signal at any key
// wait: the cases the real binary meets through the shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/test_text.h"
#include "translator/run/test_run.h"
#include "translator/run/translation_run.h"

namespace {

using e2e::repeat;

std::string book() {
  std::string text;
  for (int i = 0; i < 30000; ++i)
    text += "Verse " + std::to_string(i) + ": the children of \"Israel\" said unto Moses\n";
  return text;
}

int run(zan::TestRun& t, const std::vector<std::string>& argv, int workers = 0) {
  t.z.plat.lookahead_workers = workers;
  t.z.plat.lookahead_min_length = 0;
  t.z.argv = argv;
  return zan::zanmain(t.z);
}

// Standard input from a file, read by the run alone: helpers translating
// ahead would take its lines away from the run.
TEST(StreamsInProcess, StandardInputFromAFileIsReadOnce) {
  zan::TestRun named;
  named.fs.files["book.txt"] = book();
  ASSERT_EQ(run(named, {"zan", "book.txt", "out.brl", "/o", "/q"}, 3), 0);
  const std::string want = named.fs.files["out.brl"];
  ASSERT_GT(want.size(), 100000u);
  for (int workers : {0, 3}) {
    zan::TestRun t;
    t.fs.files["book.txt"] = book();
    t.fs.stdin_file = "book.txt";
    EXPECT_EQ(run(t, {"zan", "con", "out.brl", "/o", "/q"}, workers), 0);
    EXPECT_TRUE(t.fs.files["out.brl"] == want) << workers << " helpers: the braille differs";
  }
  // The configuration read from standard input would take the text.
  zan::TestRun t;
  t.fs.files["book.txt"] = book();
  t.fs.stdin_file = "book.txt";
  EXPECT_EQ(run(t, {"zan", "con", "out.brl", "/o", "/q", "@con"}, 3), 0);
  EXPECT_EQ(t.errout, "con: input file is configuration file\n");
  EXPECT_TRUE(t.fs.files["out.brl"] == want);
}

// One file as input and output, under whatever names: refused with status
// 3 before anything is written.
TEST(StreamsInProcess, OneFileAsInputAndOutputIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    const char* stdin_file;
    const char* stdout_file;
    const char* link;  // out.brl leads to in.txt
  };
  const Case cases[] = {
      {"standard input is the output", {"zan", "con", "in.txt", "/o"}, "in.txt", "", ""},
      {"standard output is the input", {"zan", "in.txt", "con"}, "", "in.txt", ""},
      {"both standard streams", {"zan", "con", "con"}, "in.txt", "in.txt", ""},
      {"a second name", {"zan", "in.txt", "out.brl", "/o"}, "", "", "in.txt"},
      {"a second name, appended", {"zan", "in.txt", "out.brl", "/a"}, "", "", "in.txt"},
  };
  for (const Case& c : cases) {
    zan::TestRun t;
    t.fs.files["in.txt"] = "precious words\n";
    t.fs.stdin_file = c.stdin_file;
    t.fs.stdout_file = c.stdout_file;
    if (*c.link) t.fs.links["out.brl"] = c.link;
    EXPECT_EQ(run(t, c.argv), zan::kExitSameNames) << c.what;
    EXPECT_EQ(t.fs.files["in.txt"], "precious words\n") << c.what;
  }
}

// A signal at each key wait of a run, one after the other: the run stops,
// the braille file that was there stays, and nothing claims the run done.
TEST(StreamsInProcess, SignalAtAnyWaitKeepsTheBrailleFile) {
  const std::string text = repeat("ab cd ef gh\n", 3);
  int at = 0;
  for (;; ++at) {
    zan::TestRun t;
    t.fs.files["in.txt"] = text;
    t.fs.files["out.brl"] = "old braille";
    t.fs.files["/prog/zan.cfg"] = "/bogus\n";
    // The unknown switch, the existing-file question (overwrite), the
    // title question, then page waits.
    t.console.type("kok");
    t.console.type(std::string(20, ' '));
    t.console.stop_at_wait = at;
    const int status =
        run(t, {"zan", "in.txt", "out.brl", "/rm=5", "/title=a title", "/p", "/pl=2", "/w", "/1"});
    if (!t.console.stopped) break;  // the run had no such wait
    EXPECT_NE(status, 0) << "wait " << at;
    EXPECT_EQ(t.fs.files["out.brl"], "old braille") << "wait " << at;
    EXPECT_EQ(t.console.transcript.find("Thank you for using this program"), std::string::npos)
        << "wait " << at;
  }
  // The unknown switch, the question, the title and the page waits.
  EXPECT_GE(at, 9) << "fewer waits than the run has";
}

}  // namespace
