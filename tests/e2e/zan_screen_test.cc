// The real zan in an 80x25 pseudo-terminal, its screen read as a person
// sees it: the usage pages, the existing-output question, the user pause,
// Escape and Ctrl-C during a run, and the terminal put back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pty/endless_text.h"
#include "tests/pty/pty_session.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::EndlessText;
using e2e::TempDir;
using ptytest::PtyOptions;
using ptytest::PtySession;

const std::string kZan = ZAN_BINARY;
// Expected in row 1 after Ctrl-C, both during a run and at the page wait.
constexpr char kNotice[] = "*  control break is not functional:  *";

PtyOptions in_dir(const TempDir& dir, int cols = 80, int rows = 25) {
  PtyOptions opt;
  opt.cwd = dir.path();
  opt.cols = cols;
  opt.rows = rows;
  return opt;
}

// zan({"in.txt", "/1"}) becomes /usr/bin/env -u ZAN, then kZan, in.txt and /1; zan({}) runs the
// program with no arguments.
std::vector<std::string> zan(const std::vector<std::string>& args) {
  // The "ZAN" variable of whoever runs the tests is never seen.
  std::vector<std::string> argv{"/usr/bin/env", "-u", "ZAN", kZan};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

TEST(ZanScreen, UsageFirstPageThenEscape) {
  // The two sizes with at least 25 rows must give the same layout, with the prompt on row 25 even
  // when there are 40 rows. The 40x12 terminal has no row 25, so there the prompt is looked for
  // anywhere.
  const struct { int cols, rows; } sizes[] = {{80, 25}, {100, 40}, {40, 12}};
  for (const auto& size : sizes) {
    TempDir dir;
    PtySession s(zan({}), in_dir(dir, size.cols, size.rows));
    const std::string label = std::to_string(size.cols) + "x" + std::to_string(size.rows);
    if (size.rows >= 25) {
      ASSERT_TRUE(s.wait_for_row(25, "Press a key for next page:")) << label << "\n" << s.screen();
      EXPECT_EQ(s.row(1), "") << label;
      EXPECT_EQ(s.row(3), "Zanmark   version 1.00") << label;
      // rfind with start position 0 can match only at index 0, so this tests how the row begins
      // and leaves the rest free.
      EXPECT_EQ(s.row(5).rfind("program compiled ", 0), 0u) << label;
      EXPECT_EQ(s.row(6).rfind("Usage is: /", 0), 0u) << label;
      EXPECT_EQ(s.row(10), "and consist of any of the switches listed on the following screens:")
          << label;
      EXPECT_EQ(s.cursor_x(), 29) << "the cursor rests after the prompt";
      EXPECT_EQ(s.cursor_y(), 25);
      EXPECT_TRUE(s.raw_mode());
    } else {
      // A small terminal: nothing breaks, the texts still come out.
      ASSERT_TRUE(s.wait_for_text("Press a key for next page:")) << label << "\n" << s.screen();
    }
    s.send("\x1b");
    // Leaving the usage by Escape gives the same status 2 as reading it through to the last page.
    EXPECT_EQ(s.wait_exit(), 2) << label;
    EXPECT_TRUE(s.terminal_restored()) << label;
  }
}

// A terminal that cannot move its cursor gets the texts alone, in order.
TEST(ZanScreen, DumbTerminalGetsNoSequences) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtyOptions opt = in_dir(dir);
  opt.term = "dumb";
  PtySession s(zan({"in.txt", "out.brl", "/1"}), opt);
  ASSERT_TRUE(s.wait_for_text("select (o)ver write:")) << s.screen();
  s.send("o");
  EXPECT_EQ(s.wait_exit(), 0);
  // The raw bytes are searched, since a sequence that had been carried out would not show as text
  // on the screen.
  EXPECT_EQ(s.raw().find('\x1b'), std::string::npos) << testing::PrintToString(s.raw());
  EXPECT_NE(s.raw().find("Thank you for using this program"), std::string::npos);
  // The old contents are gone, the line feed has become a carriage return and line feed, and one
  // empty line closes the output.
  EXPECT_EQ(dir.read("out.brl"), "ab\r\n\r\n");
  EXPECT_TRUE(s.terminal_restored());
}

TEST(ZanScreen, UsageAllThreePages) {
  TempDir dir;
  // A single file name is not enough to start a run and leads to the same usage pages as no
  // arguments.
  PtySession s(zan({"only-one-name"}), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "Press a key for next page:")) << s.screen();
  // Each key waits for the prompt of its page, and three different keys are used because no
  // particular one is needed to go on.
  s.send("\r");
  ASSERT_TRUE(s.wait_for_row(25, "Press a key: <escape> to abort")) << s.screen();
  EXPECT_EQ(s.row(2), "Switches:");
  EXPECT_EQ(s.row(5), "/bs    = beep supress in quiet mode");
  EXPECT_EQ(s.row(24), "/ppn=l = insert print page breaks after /ppl lines");
  s.send(" ");
  ASSERT_TRUE(s.wait_for_row(25, "Press any key for next page:")) << s.screen();
  EXPECT_EQ(s.row(2), "          Switches (continued)");
  EXPECT_EQ(s.row(22), "/w     = wait for a keypress after each page of text is send");
  // The prompt has 28 characters and the cursor is expected at 31, the same distance of three as
  // on the first page, where they are 26 and 29.
  EXPECT_EQ(s.cursor_x(), 31);
  s.send("x");
  EXPECT_EQ(s.wait_exit(), 2);
  // Twenty-five empty rows joined by line feeds give 24 of them.
  EXPECT_EQ(s.screen(), std::string(24, '\n')) << "the last page is cleared";
  EXPECT_TRUE(s.terminal_restored());
}

TEST(ZanScreen, ExistingOutputWrongKeyThenAppend) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtySession s(zan({"in.txt", "out.brl", "/1"}), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "select (o)ver write:  (a)ppend  to:  or (c)ancel   ?"))
      << s.screen();
  EXPECT_EQ(s.row(23), "file out.brl exists:");
  EXPECT_EQ(s.cursor_x(), 53) << "the cursor rests at the end of the question";
  EXPECT_EQ(s.cursor_y(), 25);
  // Counted before the key is sent, so that bells rung earlier do not matter. The wait below ends
  // at the first new bell; the exact count after the pause would catch a second.
  const int bells = s.bells();
  s.send("x");
  EXPECT_TRUE(s.wait_until([&] { return s.bells() > bells; }));
  s.settle(50);  // and no second bell after it
  EXPECT_EQ(s.bells(), bells + 1);
  EXPECT_EQ(s.row(25), "select (o)ver write:  (a)ppend  to:  or (c)ancel   ?") << "asked again";
  s.send("a");
  ASSERT_TRUE(s.wait_for_text("Thank you for using this program")) << s.screen();
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_EQ(s.row(2), "Zanmark Version 1.00");
  EXPECT_EQ(s.row(4), "translating in.txt to out.brl");
  // The three bytes are "a", "b" and the line feed.
  EXPECT_EQ(s.row(7), "3 bytes of data in input file");
  EXPECT_EQ(s.row(15).rfind("working, please wait... <escape> to abort", 0), 0u) << s.row(15);
  EXPECT_NE(s.row(15).find("100%"), std::string::npos) << s.row(15);
  // Appending keeps the old line in front of what the overwrite test gets from the same input.
  EXPECT_EQ(dir.read("out.brl"), "old\r\nab\r\n\r\n");
  EXPECT_TRUE(s.terminal_restored());
}

TEST(ZanScreen, EscapeAtTheExistingOutputQuestion) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtySession s(zan({"in.txt", "out.brl"}), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "(c)ancel")) << s.screen();
  s.send("\x1b");
  // Escape here ends with status 9, unlike the 7 of a run stopped by Escape, and the old output
  // must be unchanged.
  EXPECT_EQ(s.wait_exit(), 9);
  EXPECT_EQ(dir.read("out.brl"), "old\r\n");
  EXPECT_TRUE(s.terminal_restored());
}

TEST(ZanScreen, UserPauseFromTheText) {
  TempDir dir;
  // The "~w" at the start of the second line asks for the pause, which is why the print line shown
  // is 2. It leaves nothing in the output, where that line is just "cd".
  dir.write("in.txt", "ab\n~wcd\nef\n");
  PtySession s(zan({"in.txt", "out.brl", "/te", "/1"}), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "Press a key to continue:")) << s.screen();
  EXPECT_EQ(s.row(23), "User pause: current print line = 2");
  EXPECT_EQ(s.row(24), "Characters translated = 6");
  EXPECT_EQ(s.cursor_x(), 26);
  EXPECT_EQ(s.cursor_y(), 25);
  EXPECT_EQ(s.row(15).rfind("working, please wait... <escape> to abort", 0), 0u);
  s.send("k");
  ASSERT_TRUE(s.wait_for_text("Thank you for using this program")) << s.screen();
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_EQ(dir.read("out.brl"), "ab\r\ncd\r\nef\r\n\r\n");
  EXPECT_TRUE(s.terminal_restored());
}

// Ctrl-C while translating shows the notice and the run goes on; Escape
// then stops it, and the statistics still come.
TEST(ZanScreen, CtrlCThenEscapeDuringARun) {
  TempDir dir;
  // A text without end: the run is still going when each key comes,
  // however fast zan has become.
  EndlessText text(dir.file("in.txt"));
  // Without its input the run could not be going when the keys come, so the test stops here.
  ASSERT_TRUE(text.made());
  PtySession s(zan({"in.txt", "out.brl"}), in_dir(dir));
  // A percentage in row 15 shows that translation has begun, so Ctrl-C reaches a run and not the
  // start of the program.
  ASSERT_TRUE(s.wait_for_row(15, "%")) << s.screen();
  s.send("\x03");
  ASSERT_TRUE(s.wait_for_row(1, kNotice)) << s.screen();
  EXPECT_EQ(s.row(2), "Zanmark Version 1.00") << "the screen is intact";
  // "p" pauses the run where it is; any key goes on.
  s.send("p");
  ASSERT_TRUE(s.wait_for_row(25, "Press a key to continue:")) << s.screen();
  EXPECT_EQ(s.row(23).rfind("User pause: current print line = ", 0), 0u) << s.row(23);
  EXPECT_EQ(s.row(24).rfind("Characters translated = ", 0), 0u) << s.row(24);
  // Taken while the run stands still, as the lower limit for the size of the file at the end.
  const std::size_t paused_at = dir.read("out.brl").size();
  s.send(" ");
  // The cleared prompt shows that the space was taken, so the Escape that follows is meant for the
  // run and not for the pause.
  EXPECT_TRUE(s.wait_until([&] { return s.row(25).empty(); })) << s.screen();
  EXPECT_EQ(s.row(23), "") << "the pause rows are cleared";
  EXPECT_EQ(s.row(25), "");
  s.send("\x1b");
  EXPECT_EQ(s.wait_exit(), 7) << s.screen();
  EXPECT_NE(s.screen().find("Thank you for using this program"), std::string::npos) << s.screen();
  EXPECT_NE(s.screen().find("word count = "), std::string::npos);
  EXPECT_NE(s.screen().find("translation time: "), std::string::npos);
  // What was written before the pause is kept, and the braille is the text's.
  const std::string written = dir.read("out.brl");
  EXPECT_GE(written.size(), paused_at);
  // Where Escape stops the run differs from time to time, so only the first two lines are
  // compared.
  EXPECT_EQ(written.rfind(",! *n ( ,israel\r\n,! *n ( ,israel\r\n", 0), 0u)
      << written.substr(0, 80);
  EXPECT_TRUE(s.terminal_restored());
}

TEST(ZanScreen, CtrlCAtThePageWait) {
  TempDir dir;
  dir.write("in.txt", "ab\ncd\nef\n");
  // With /pl=2 the three input lines make two pages, so the first wait comes after "cd" with "ef"
  // still to be translated.
  PtySession s(zan({"in.txt", "out.brl", "/1", "/p", "/pl=2", "/w"}), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "Page wait: press a key to resume; (c=continuous):"))
      << s.screen();
  // Kept because the notice is drawn in row 1, and the cursor must then come back to this column
  // of row 25.
  const int x = s.cursor_x();
  const int bells = s.bells();
  s.send("\x03");
  ASSERT_TRUE(s.wait_for_row(1, kNotice)) << s.screen();
  EXPECT_TRUE(s.wait_until([&] { return s.bells() > bells; }));
  s.settle(50);  // and no second bell after it
  EXPECT_EQ(s.bells(), bells + 1);
  // Ctrl-C is no key: the same wait goes on, the cursor where it was.
  EXPECT_EQ(s.row(25), "Page wait: press a key to resume; (c=continuous):");
  EXPECT_EQ(s.cursor_x(), x);
  EXPECT_EQ(s.cursor_y(), 25);
  EXPECT_TRUE(s.raw_mode());
  // A plain key would resume for one page; "c" must carry the run through the second page too, as
  // no further key is sent.
  s.send("c");
  ASSERT_TRUE(s.wait_for_text("Thank you for using this program")) << s.screen();
  EXPECT_EQ(s.wait_exit(), 0);
  // A form feed follows each page: "ab" and "cd", then "ef" and the closing empty line.
  EXPECT_EQ(dir.read("out.brl"), "ab\r\ncd\r\n\fef\r\n\r\n\f");
  EXPECT_TRUE(s.terminal_restored());
}

TEST(ZanScreen, TextTypedAtTheTerminal) {
  TempDir dir;
  PtySession s(zan({"con", "out.brl", "/1"}), in_dir(dir));
  // No prompt appears to wait for, so a fixed pause gives the program time to start before its
  // terminal mode is looked at.
  s.settle(200);
  EXPECT_FALSE(s.raw_mode()) << "typed text is read a line at a time, with echo";
  s.send("abc\n");
  ASSERT_TRUE(s.wait_for_text("abc")) << s.screen();
  // Ctrl-D on an empty line is end of input while the terminal reads by lines, so it comes after
  // the line feed that completes "abc".
  s.send("\x04");
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_EQ(dir.read("out.brl"), "abc\r\n\r\n");
  EXPECT_TRUE(s.terminal_restored());
}

}  // namespace
