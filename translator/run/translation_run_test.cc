// Whole translation runs on the in-memory console and files: what the screen
// shows where, the preparation steps, the readers, breaks and failures.
#include "translator/run/translation_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "console/keys.h"
#include "translator/run/test_run.h"

namespace zan {
namespace {

int run(TestRun& t, const std::string& input, std::vector<std::string> switches) {
  t.fs.files["in.txt"] = input;
  t.z.argv = {"zan", "in.txt", "run.brl"};
  t.z.argv.insert(t.z.argv.end(), switches.begin(), switches.end());
  return zanmain(t.z);
}

// Ten lines of nine characters and their line feeds: 100 bytes.
std::string hundred_bytes() {
  std::string s;
  for (int i = 0; i < 10; ++i) s += "abcd efgh\n";
  return s;
}

std::vector<std::string> figures(const std::string& transcript) {
  std::vector<std::string> shown;
  const std::regex figure("([0-9]+)%            ");
  for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), figure);
       it != std::sregex_iterator(); ++it)
    shown.push_back((*it)[1]);
  return shown;
}

TEST(TranslationRun, BannerProgressAndStatisticsInPlace) {
  TestRun t;
  EXPECT_EQ(run(t, hundred_bytes(), {"/1"}), 0);
  con::MemoryConsole& c = t.console;
  EXPECT_EQ(c.row_trimmed(1), "");
  EXPECT_EQ(c.row_trimmed(2), "Zanmark Version 1.00");
  EXPECT_EQ(c.row_trimmed(4), "translating in.txt to run.brl");
  EXPECT_EQ(c.row_trimmed(7), "100 bytes of data in input file");
  EXPECT_EQ(c.text_at(1, 15, 49),
            std::string("working, please wait... <escape> to abort ") + std::string(7, ' '));
  EXPECT_EQ(c.row_trimmed(15).substr(49), "100%");
  EXPECT_EQ(c.row_trimmed(17), "Thank you for using this program");
  EXPECT_EQ(c.row_trimmed(19), "word count = 20");
  EXPECT_EQ(c.row_trimmed(20), "output file length is 112");
  EXPECT_EQ(c.row_trimmed(21), "translation time: 00:00:01");
  // Ten lines and the empty one after the last line feed.
  EXPECT_EQ(c.row_trimmed(22), "translation speed 11 lines per second");
  EXPECT_EQ(t.fs.files["run.brl"].size(), 112u);

  // The figure is drawn once per five-percent step reached; a line of nine
  // characters moves it by one or two steps.
  EXPECT_EQ(figures(c.transcript),
            (std::vector<std::string>{"5", "15", "25", "35", "45", "50", "60", "70", "80", "90"}));
  EXPECT_EQ(t.z.run.fsize, 100);
  EXPECT_EQ(t.z.run.fivepercent, 5);
  EXPECT_EQ(t.z.run.rptr, 90);
}

// Below 400 bytes the length does not divide into twenty whole steps; the
// figure still stops at 100%.
TEST(TranslationRun, SmallInputsNeverShowMoreThanAHundredPercent) {
  TestRun t;
  EXPECT_EQ(run(t, "ab\ncdefgh ijklm nopqrstu\n", {"/1"}), 0);
  EXPECT_EQ(t.z.run.fivepercent, 1);
  EXPECT_EQ(figures(t.console.transcript), (std::vector<std::string>{"10", "100"}));
}

TEST(TranslationRun, PreparationOfThePageSettings) {
  const struct {
    std::vector<std::string> switches;
    int pagination;
    int pagelength;
  } cases[] = {
      {{"/p", "/np"}, 1, 24},
      {{"/p"}, 1, 25},
      {{"/np"}, 0, 25},
      {{"/p", "/np", "/pl=0"}, 0, 0},
  };
  for (const auto& c : cases) {
    TestRun t;
    std::vector<std::string> sw{"/q", "/bs"};
    sw.insert(sw.end(), c.switches.begin(), c.switches.end());
    EXPECT_EQ(run(t, "ab\n", sw), 0);
    EXPECT_EQ(t.z.lay.opt.pagination, c.pagination) << c.switches.back();
    EXPECT_EQ(t.z.lay.opt.page_lines, c.pagelength) << c.switches.back();
    // The options stay as the user gave them.
    EXPECT_EQ(t.z.set.pagination, c.switches.front() == "/p" ? 1 : 0) << c.switches.back();
    EXPECT_EQ(t.z.set.pagelength, c.pagelength == 0 ? 0 : 25) << c.switches.back();
  }
  TestRun empty;
  EXPECT_EQ(run(empty, "", {"/q"}), 0);
  EXPECT_EQ(empty.z.run.fivepercent, 1);
  EXPECT_EQ(empty.z.run.lines_translated, 1);
}

// The title line keeps 4 cells, 9 with page numbers; a longer braille title
// is cut after the question.  The room is reckoned unsigned: with a width
// below the reserve nothing is asked.
TEST(TranslationRun, TitleLengthQuestion) {
  const struct {
    const char* width;
    bool numbers;
    int length;
    bool asked;
    int kept;
  } cases[] = {
      {"/rm=31", false, 26, false, 26}, {"/rm=31", false, 27, true, 26},
      {"/rm=31", true, 21, false, 21},  {"/rm=31", true, 22, true, 21},
      {"/rm=5", false, 1, true, 0},     {"/rm=3", false, 40, false, 40},
  };
  const std::string letters = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
  for (const auto& c : cases) {
    TestRun t;
    t.console.type("k");
    std::vector<std::string> sw{"/q", "/bs", "/1", c.width,
                                "/title=" + letters.substr(0, static_cast<std::size_t>(c.length))};
    if (c.numbers) sw.push_back("/np");
    EXPECT_EQ(run(t, "ab\n", sw), 0);
    const std::string label =
        std::string(c.width) + (c.numbers ? " /np " : " ") + std::to_string(c.length);
    EXPECT_EQ(t.console.transcript.find("title line too long") != std::string::npos, c.asked)
        << label;
    EXPECT_EQ(std::string(t.z.lay.title), letters.substr(0, static_cast<std::size_t>(c.kept)))
        << label;
    EXPECT_EQ(t.z.lay.istitle, 1) << label;
  }
}

TEST(TranslationRun, StandardInputIsQuiet) {
  TestRun t;
  t.fs.stdin_bytes = "ab\n";
  t.z.argv = {"zan", "con", "run.brl", "/1"};
  EXPECT_EQ(zanmain(t.z), 0);
  EXPECT_EQ(t.z.run.quiet, 1);
  EXPECT_EQ(t.z.set.quiet, 0);
  EXPECT_EQ(t.console.transcript, "\a");
  EXPECT_EQ(t.fs.files["run.brl"], "ab\r\n\r\n");
}

TEST(TranslationRun, StopCommandOnTheLastLine) {
  const struct {
    const char* input;
    int status;
  } cases[] = {
      {"ab\n~tcd", 0},     // the input ends with that line: a normal end
      {"ab\n~tcd\n", 10},  // the empty line after it is never translated
      {"~tab\ncd\n", 10},
  };
  for (const auto& c : cases) {
    TestRun t;
    EXPECT_EQ(run(t, c.input, {"/q", "/te", "/u", "/1"}), c.status) << c.input;
  }
}

TEST(TranslationRun, PrintPagesByCountOnlyInLineMode) {
  TestRun lines_mode, formfeed_mode;
  EXPECT_EQ(run(lines_mode, "ab\ncd\n", {"/q", "/1", "/ppn=l", "/ppl=1"}), 0);
  EXPECT_NE(lines_mode.fs.files["run.brl"].find("---"), std::string::npos);
  EXPECT_EQ(run(formfeed_mode, "ab\ncd\n", {"/q", "/1", "/ppn=f", "/ppl=1"}), 0);
  EXPECT_EQ(formfeed_mode.fs.files["run.brl"], "ab\r\ncd\r\n\r\n");
  EXPECT_EQ(formfeed_mode.z.lay.pg.pp_count, 0);
}

// Ctrl-C at a poll of the keyboard during the run and at the question:
// the notice on row 1, and the run or the wait goes on.
TEST(TranslationRun, CtrlBreakShowsTheNoticeAndTheRunGoesOn) {
  TestRun t;
  t.fs.files["run.brl"] = "old";
  t.console.press_break();  // at the question
  t.console.type("o");
  t.console.press_break();  // at the first poll of the line loop
  EXPECT_EQ(run(t, "ab\ncd\n", {"/1"}), 0);
  EXPECT_EQ(t.console.row_trimmed(1), "*  control break is not functional:  *");
  EXPECT_EQ(t.console.bells, 2);
  EXPECT_EQ(t.fs.files["run.brl"], "ab\r\ncd\r\n\r\n");
  EXPECT_EQ(t.console.row_trimmed(2), "Zanmark Version 1.00");
}

TEST(TranslationRun, OutputFailures) {
  TestRun full;
  full.fs.fail_write_after["run.brl"] = 3;
  EXPECT_EQ(run(full, hundred_bytes(), {"/q", "/1"}), kExitOutput);
  EXPECT_EQ(full.errout, "run.brl: No space left on device\n");
  EXPECT_EQ(full.fs.files.count("run.brl"), 0u) << "half a translation left where there was none";
  // A braille file the user had is kept when the new one cannot be whole.
  TestRun kept;
  kept.fs.files["run.brl"] = "old braille";
  kept.fs.fail_write_after["run.brl"] = 3;
  EXPECT_EQ(run(kept, hundred_bytes(), {"/q", "/1", "/o"}), kExitOutput);
  EXPECT_EQ(kept.fs.files["run.brl"], "old braille");

  TestRun refused;
  refused.fs.fail_write_after["run.brl"] = -1;
  EXPECT_EQ(run(refused, "ab\n", {"/q"}), kExitOutput);
  EXPECT_EQ(refused.errout, "run.brl: Permission denied\n");
  EXPECT_EQ(refused.fs.files["in.txt"], "ab\n");
}

TEST(TranslationRun, InputFailures) {
  TestRun broken;
  broken.fs.fail_read_after["in.txt"] = 4;
  EXPECT_EQ(run(broken, "ab\ncd\nef\n", {"/q", "/u", "/1"}), kExitInputOpen);
  EXPECT_EQ(broken.errout, "in.txt: Input/output error\n");

  TestRun dir;
  dir.fs.dirs.insert("in.txt");
  dir.z.argv = {"zan", "in.txt", "run.brl", "/q"};
  EXPECT_EQ(zanmain(dir.z), kExitInputOpen);
  EXPECT_EQ(dir.errout, "in.txt: Is a directory\n");
  EXPECT_EQ(dir.fs.files.count("run.brl"), 0u);
}

// The existing-output question comes before the input is opened, so a
// missing input is found only after it.
TEST(TranslationRun, QuestionBeforeTheInputIsOpened) {
  TestRun t;
  t.fs.files["run.brl"] = "old";
  t.console.type("o");
  t.z.argv = {"zan", "missing.txt", "run.brl", "/q"};
  EXPECT_EQ(zanmain(t.z), kExitInputOpen);
  EXPECT_NE(t.console.transcript.find("exists:"), std::string::npos);
  EXPECT_EQ(t.fs.files["run.brl"], "old");
  EXPECT_EQ(t.errout, "missing.txt: No such file or directory\n");
}

}  // namespace
}  // namespace zan
