// The line loop: what the scanner stops at carried out by the run (form
// feeds that start print pages, tilde commands), the braille line handed
// to the formatter, and the exceptions of a whole run.
#include "translator/run/lineloop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/run/test_run.h"
#include "translator/run/translation_run.h"

namespace zan {
namespace {

// One input line through the run's translation, as the engine leaves it.
std::string braille(TestRun& t, const std::string& line) {
  t.place(line);
  translate(t.z);
  return t.outbuf();
}

TEST(LineLoop, FormFeedWithPendingLineWritesPrintPageIndicator) {
  TestRun t;
  t.z.set.pp_flag = 2;
  t.sync();
  t.z.lay.line.midline = 1;
  EXPECT_EQ(braille(t, "\fnext"), "next");
  EXPECT_EQ(t.z.lay.line.midline, 0);
  EXPECT_EQ(t.z.lay.pg.pp_num, 2);
  EXPECT_EQ(t.output(), "\r\n" + std::string(26, '-') + "p#a\r\n");
}

TEST(LineLoop, FormFeedCompletesTheBraillePage) {
  // In braille pages the text before the form feed is laid out and its
  // page filled with line ends; the form feed itself never reaches the
  // braille line, where it would eject the sheet mid-page.  With print
  // pages at form feeds and without them alike.
  for (int16_t pp : {0, 2}) {
    TestRun t;
    t.z.set.pp_flag = pp;
    t.z.set.pagination = 1;
    t.z.set.pagelength = 5;
    t.sync();
    t.z.lay.pg.l_count = 2;
    EXPECT_EQ(braille(t, "a\fb"), ";b") << pp;
    EXPECT_EQ(t.z.lay.pg.l_count, 0) << pp;
    // a on line 3, lines 4 and 5 blank, then the page's form feed.
    EXPECT_EQ(t.output(), "a\r\n\r\n\r\n\f") << pp;
  }
  // Without pages, or with control characters dropped, nothing changes.
  TestRun plain;
  EXPECT_EQ(braille(plain, "a\fb"), "a\f;b");
  TestRun dropped;
  dropped.z.set.pagination = 1;
  dropped.z.set.stripcnt = 1;
  EXPECT_EQ(braille(dropped, "a\fb"), "a;b");
  EXPECT_EQ(dropped.output(), "");
}

// The form feed's own switch acts only when print pages follow form feeds.
TEST(LineLoop, FormFeedsDroppedOnlyAtPrintPages) {
  const struct {
    int pp_flag, stripff;
    const char* expected;
  } cases[] = {{0, 1, "a\f;b"}, {2, 1, "a;b"}, {2, 0, "a\f;b"}};
  for (const auto& c : cases) {
    TestRun t;
    t.z.set.pp_flag = static_cast<int16_t>(c.pp_flag);
    t.z.set.stripff = static_cast<int16_t>(c.stripff);
    EXPECT_EQ(braille(t, "a\fb"), c.expected) << c.pp_flag << c.stripff;
  }
}

// A command between words acts where it stands, and the scanner goes on
// after it exactly as it would have: inside a number (the digits after it
// get no new number sign), within a run of signs the repeat filter counts,
// or among spaces.
TEST(LineLoop, CommandsMidLine) {
  const struct {
    const char* line;
    const char* expected;
    int maxspace = 1;
  } cases[] = {
      {"a ~1mother ~2mother", "a mother \"m"},
      // The filter counts the tildes before and after each command alike.
      {"x ~~~~~~~~~~~~ y", ";x ~~~~;y"},
      {"a ~~~~~~~~~ b", "a ~~~~ ;b", 2},
      // The spaces before and after a command are counted together.
      {"x  ~b   y", ";x  ;y", 2},
      {"12 ~i34 56", "#ab cd #ef"},
      {"12 ~i34 x", "#ab cd ;.x"},
      {"12,~i34", "#ab1cd"},
      {"1.~u5", "#a4e"},
      {"--~i--- x", "----- ;.x"},
      {"a  ~i  b", "a ;.b"},
  };
  for (const auto& c : cases) {
    TestRun t;
    t.z.set.cmds = 1;
    t.z.set.maxspace = static_cast<int16_t>(c.maxspace);
    EXPECT_EQ(braille(t, c.line), c.expected) << c.line;
  }
  TestRun t;
  t.z.set.cmds = 1;
  braille(t, "a ~1mother ~2mother");
  EXPECT_EQ(t.z.eng.grade1_now, 0);
  EXPECT_EQ(t.z.set.grade1, 0);
}

// The braille line is emptied once the formatter has it.
TEST(LineLoop, SendbrailleEmptiesTheBrailleLine) {
  TestRun t;
  braille(t, "mother");
  sendbraille(t.z);
  EXPECT_STREQ(t.z.eng.out.outbuf, "");
  EXPECT_EQ(t.output(), "\"m\r\n");
}

// Words the commands surround come out of the word cache as they came out
// the first time.
TEST(LineLoop, WordCacheAcrossCommands) {
  const std::vector<std::string> lines = {
      "~imother mother~i mother ~umother~u",
      "mother ~1mother and the ~2mother and the",
  };
  TestRun warm;
  warm.z.set.cmds = 1;
  for (const std::string& line : lines) {
    TestRun once;
    once.z.set.cmds = 1;
    const std::string first = braille(once, line);
    ASSERT_FALSE(first.empty()) << line;
    EXPECT_EQ(braille(warm, line), first) << line;
    EXPECT_EQ(braille(warm, line), first) << "again: " << line;
  }
}

// The run loads the file beside the program once, before the first line,
// and only for Grade 2 words; with no file it goes on without a word.
TEST(Exceptions, RunLoadsTheFileBesideTheProgram) {
  struct C {
    bool file;
    std::vector<std::string> switches;
    std::string expected;
  };
  const std::vector<C> cases = {
      {true, {}, "mother ,mother \"f\r\nmother\r\n"},
      {true, {"/1"}, "mother ,mother father\r\nmother\r\n"},
      {false, {}, "\"m ,\"m \"f\r\n\"m\r\n"},
  };
  for (const C& c : cases) {
    TestRun t;
    if (c.file) t.fs.files["/prog/zan.xpt"] = "mother=mother\r\n";
    t.fs.files["in.txt"] = "mother Mother father\r\nmother";
    t.z.argv = {"zan", "in.txt", "run.brl", "/q", "/bs"};
    for (const std::string& s : c.switches) t.z.argv.push_back(s);
    EXPECT_EQ(zanmain(t.z), 0);
    EXPECT_EQ(t.fs.files["run.brl"], c.expected);
    EXPECT_EQ(t.errout, "");
  }
}

}  // namespace
}  // namespace zan
