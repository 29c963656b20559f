// Both programs in a terminal that already holds the user's shell output,
// with the cursor on row 18: what the user had stays (on the screen, or in
// the scrollback once a screen is cleared), and the shell's next prompt
// comes on a fresh line below the last text the program wrote.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/pty/endless_text.h"
#include "tests/pty/pty_session.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::TempDir;
using ptytest::PtyOptions;
using ptytest::PtySession;

const std::string kZan = ZAN_BINARY;
const std::string kZancfg = ZANCFG_BINARY;

std::string quote(const std::string& s) { return "'" + s + "'"; }

// A shell that prints 17 lines (the cursor then stands on row 18), runs the
// command and then prints the marker where its prompt would come.
std::vector<std::string> after_shell_output(const std::string& command) {
  return {"/bin/sh", "-c",
          "i=1; while [ $i -le 17 ]; do echo \"shell line $i\"; i=$((i+1)); done; " + command +
              "; echo \"PROMPT status=$?\""};
}

PtyOptions in_dir(const TempDir& dir, int cols = 80, int rows = 25) {
  PtyOptions opt;
  opt.cwd = dir.path();
  opt.cols = cols;
  opt.rows = rows;
  return opt;
}

std::string zan_cmd(const std::string& args) { return "env -u ZAN " + quote(kZan) + " " + args; }

// Where the marker stands once the shell is done.
int marker_row(PtySession& s) {
  for (int y = 1; y <= 25; ++y)
    if (s.row(y).rfind("PROMPT status=", 0) == 0) return y;
  return 0;
}

void expect_shell_lines_on_screen(PtySession& s, int upto = 17) {
  for (int i = 1; i <= upto; ++i)
    EXPECT_EQ(s.row(i), "shell line " + std::to_string(i)) << "row " << i << "\n" << s.screen();
}

void expect_shell_lines_in_scrollback(PtySession& s) {
  std::vector<std::string> sb = s.scrollback();
  for (int i = 1; i <= 17; ++i) {
    const std::string line = "shell line " + std::to_string(i);
    EXPECT_NE(std::find(sb.begin(), sb.end(), line), sb.end()) << line << " went nowhere";
  }
}

TEST(PromptPty, QuietRunLeavesTheScreenAndThePromptWhereTheyWere) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl /q /1")), in_dir(dir));
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  s.wait_exit();
  expect_shell_lines_on_screen(s);
  EXPECT_EQ(marker_row(s), 18) << s.screen();
  EXPECT_EQ(s.bells(), 1) << "the quiet run's one bell";
  EXPECT_EQ(s.raw().find("\x1b[2J"), std::string::npos) << "nothing is cleared";
  EXPECT_EQ(dir.read("out.brl"), "ab\r\n\r\n");
}

// Messages printed before any screen is drawn follow the user's output;
// the prompt comes on the line after them.
TEST(PromptPty, EarlyMessagesFollowTheUsersOutput) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  const struct {
    std::string args;
    std::vector<std::string> rows;  // from row 18 on
    int status;
  } cases[] = {
      {"in.txt IN.TXT",
       {"error: input & output file name are identical.", "You must specify unique file names.", "",
        "", "          terminating..."},
       3},
      {"in.txt out.brl /q /o @nosuch.cfg",
       {"nosuch.cfg: No such file or directory", "configuration file not loaded:"},
       0},
      {"missing.txt out.brl /q /o", {"missing.txt: No such file or directory"}, 5},
  };
  for (const auto& c : cases) {
    PtySession s(after_shell_output(zan_cmd(c.args)), in_dir(dir));
    ASSERT_TRUE(s.wait_for_text("PROMPT status=" + std::to_string(c.status))) << s.screen();
    s.wait_exit();
    expect_shell_lines_on_screen(s);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(s.row(18 + static_cast<int>(i)), c.rows[i]) << c.args << "\n" << s.screen();
    EXPECT_EQ(marker_row(s), 18 + static_cast<int>(c.rows.size())) << c.args << "\n" << s.screen();
  }
}

// The title question is answered with Escape; the prompt does not come
// after the question on its row.
TEST(PromptPty, TitleQuestionCancelled) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl /o /rm=10 /title=abcdefghijklmnop")),
               in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(19, "any other key to continue")) << s.screen();
  EXPECT_EQ(s.row(18), "Error: title line too long: Press <esc> to abort,");
  s.send("\x1b");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=9")) << s.screen();
  expect_shell_lines_on_screen(s);
  EXPECT_EQ(marker_row(s), 20) << s.screen();
}

TEST(PromptPty, CancelAtTheExistingFileQuestion) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl")), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "select (o)ver write:  (a)ppend  to:  or (c)ancel   ?"))
      << s.screen();
  EXPECT_EQ(s.row(23), "file out.brl exists:");
  expect_shell_lines_on_screen(s);
  s.send("c");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=9")) << s.screen();
  s.wait_exit();
  expect_shell_lines_on_screen(s);
  EXPECT_EQ(marker_row(s), 18) << s.screen();
  EXPECT_EQ(s.row(23), "");
  EXPECT_EQ(s.row(25), "");
  EXPECT_EQ(dir.read("out.brl"), "old\r\n");
}

// With the cursor on the last row, the question needs the bottom rows: the
// user's lines move up into the scrollback instead of being drawn over.
TEST(PromptPty, QuestionAtTheBottomMovesTheUsersLinesUp) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtySession s({"/bin/sh", "-c",
                "i=1; while [ $i -le 24 ]; do echo \"shell line $i\"; i=$((i+1)); done; " +
                    zan_cmd("in.txt out.brl") + "; echo \"PROMPT status=$?\""},
               in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "(c)ancel")) << s.screen();
  EXPECT_EQ(s.row(22), "shell line 24") << s.screen();
  EXPECT_EQ(s.row(23), "file out.brl exists:");
  s.send("\x1b");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=9")) << s.screen();
  std::vector<std::string> sb = s.scrollback();
  EXPECT_NE(std::find(sb.begin(), sb.end(), "shell line 1"), sb.end());
  const int prompt = marker_row(s);
  EXPECT_GT(prompt, 22) << s.screen();
  for (int y = 1; y < prompt; ++y)
    EXPECT_EQ(s.row(y).find("select"), std::string::npos) << s.screen();
}

// A run that draws its screen: the user's lines go into the scrollback, the
// statistics stay readable, the prompt comes below them, and a warning the
// banner cleared away is shown again after the statistics.
TEST(PromptPty, EscapeDuringARunAfterAStrayKey) {
  TempDir dir;
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\n";
  dir.write("in.txt", text);
  // Pages of two lines with a wait after each: the keys below are typed
  // while the run waits at the first page end, so they are all waiting
  // when it goes on.
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl /1 /p /pl=2 /w @nosuch.cfg")),
               in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "Page wait: press a key to resume")) << s.screen();
  EXPECT_EQ(s.row(2), "Zanmark Version 1.00");
  // The wait takes "k"; a Space and an arrow are left before the Escape,
  // which still stops the run at once, before the next page.  (The "x"
  // after it tells the Escape key from the start of a key sequence at once,
  // as the pause of a person's typing does.)
  s.send("k \x1b[A\x1bx");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=7")) << s.screen();
  s.wait_exit();
  expect_shell_lines_in_scrollback(s);
  EXPECT_EQ(dir.read("out.brl"), "line #a\r\nline #b\r\n\f") << "the first page alone";
  const std::string screen = s.screen();
  const std::size_t stats = screen.find("Thank you for using this program");
  ASSERT_NE(stats, std::string::npos) << screen;
  const std::size_t again = screen.find("configuration file not loaded:", stats);
  EXPECT_NE(again, std::string::npos) << "the warning is repeated after the statistics\n" << screen;
  const int prompt = marker_row(s);
  EXPECT_EQ(s.row(prompt - 1), "configuration file not loaded:") << screen;
}

TEST(PromptPty, ZancfgUsesTheAlternateScreen) {
  TempDir dir;
  dir.write("zan.cfg", "/q\r\n");
  PtySession s(after_shell_output(quote(kZancfg) + " zan.cfg"), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(23, "Enter the letter which corisponds")) << s.screen();
  EXPECT_EQ(s.row(1), "") << "the menu has a screen of its own";
  for (int i = 0; i < 4; ++i) {
    s.send("g");
    ASSERT_TRUE(s.wait_for_row(24, "Enter the letter of your selection.")) << s.screen();
    s.send("x");
    ASSERT_TRUE(s.wait_for_row(23, "Enter the letter which corisponds")) << s.screen();
  }
  s.send("x");
  ASSERT_TRUE(s.wait_for_row(25, "Press <esc> to cancel")) << s.screen();
  s.send("n");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  s.wait_exit();
  const std::string& raw = s.raw();
  const std::size_t enter = raw.find("\x1b[?1049h");
  const std::size_t leave = raw.find("\x1b[?1049l");
  ASSERT_NE(enter, std::string::npos);
  ASSERT_NE(leave, std::string::npos);
  EXPECT_LT(enter, raw.find("Zanmark Configuration Program"));
  EXPECT_GT(leave, raw.rfind("Press <esc> to cancel"));
  expect_shell_lines_on_screen(s);
  EXPECT_EQ(marker_row(s), 18) << s.screen();
  EXPECT_TRUE(s.scrollback().empty()) << "no redraw went into the scrollback";
  EXPECT_TRUE(s.terminal_restored());
}

// Standard output into a file, the terminal on the other streams: the
// question is asked on the terminal, and the file gets none of it.
TEST(PromptPty, RedirectedOutputStillAsksOnTheTerminal) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl /1 > log.txt")), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "select (o)ver write:")) << s.screen();
  s.send("o");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  s.wait_exit();
  EXPECT_EQ(dir.read("log.txt"), "");
  EXPECT_EQ(dir.read("out.brl"), "ab\r\n\r\n");
  EXPECT_NE(s.screen().find("Thank you for using this program"), std::string::npos) << s.screen();
  EXPECT_TRUE(s.terminal_restored());
}

// The braille of "con" to a file, the screen on the terminal.
TEST(PromptPty, BrailleToRedirectedStandardOutput) {
  TempDir dir;
  dir.write("in.txt", "the cat\n");
  PtySession s(after_shell_output(zan_cmd("in.txt con > out.brl")), in_dir(dir));
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  s.wait_exit();
  EXPECT_EQ(dir.read("out.brl"), "! cat\r\n\r\n");
  EXPECT_NE(s.screen().find("translating in.txt to con"), std::string::npos) << s.screen();
}

}  // namespace

namespace {

// Terminals other than 80x25: zan's run goes through, its last figure is
// "100%" with no stale figure beside it, the statistics are readable and
// the prompt comes after them.
TEST(SizesPty, ZanRunInSmallerTerminals) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "the cat sat on the mat\n";
  dir.write("in.txt", text);
  const struct {
    int cols, rows;
    int working;  // the terminal row of "working, please wait..."
  } sizes[] = {{80, 24, 14}, {60, 20, 10}, {40, 12, 2}};
  for (const auto& size : sizes) {
    const std::string label = std::to_string(size.cols) + "x" + std::to_string(size.rows);
    PtySession s(after_shell_output(zan_cmd("in.txt out.brl /1 /o")),
                 in_dir(dir, size.cols, size.rows));
    ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << label << "\n" << s.screen();
    s.wait_exit();
    const std::string working = s.row(size.working);
    EXPECT_EQ(working.rfind("working, please wait...", 0), 0u) << label << "\n" << s.screen();
    if (size.cols >= 54) {
      EXPECT_EQ(working.substr(49), "100%") << label << ": " << working;
    } else {
      EXPECT_EQ(working.find('%'), std::string::npos) << label << ": " << working;
    }
    EXPECT_EQ(s.row(size.working + 2), "Thank you for using this program") << label;
    EXPECT_EQ(s.row(size.working + 4), "word count = 12000") << label;
    EXPECT_EQ(s.row(size.working + 8).rfind("PROMPT status=0", 0), 0u) << label << "\n"
                                                                       << s.screen();
    for (int y = 1; y <= size.rows; ++y)
      EXPECT_EQ(s.row(y).find("shell line"), std::string::npos) << label << " row " << y;
  }
}

// The window is made smaller and then larger while zan works: the screen
// is drawn again each time, and the run ends as it would have.
TEST(SizesPty, ZanResizedDuringARun) {
  TempDir dir;
  e2e::EndlessText text(dir.file("in.txt"));  // still going at every resize
  ASSERT_TRUE(text.made());
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl /1 /o")), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(15, "%")) << s.screen();
  s.resize(60, 20);
  ASSERT_TRUE(s.wait_for_row(10, "working, please wait...")) << s.screen();
  EXPECT_NE(s.row(2).find(" bytes of data in input file"), std::string::npos) << s.screen();
  s.resize(100, 30);
  ASSERT_TRUE(s.wait_for_row(15, "working, please wait...")) << s.screen();
  EXPECT_EQ(s.row(2), "Zanmark Version 1.00") << s.screen();
  s.send("\x1b");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=7")) << s.screen();
  EXPECT_EQ(s.row(17), "Thank you for using this program") << s.screen();
}

// zancfg in a terminal too small for its menus says what it needs and
// waits for the window to grow; a resize in a menu draws the menu again.
TEST(SizesPty, ZancfgWaitsForRoomAndRedrawsOnAResize) {
  TempDir dir;
  dir.write("zan.cfg", "/q\r\n");
  PtySession s(after_shell_output(quote(kZancfg) + " zan.cfg"), in_dir(dir, 60, 20));
  ASSERT_TRUE(s.wait_for_text("zancfg needs 80x25; this is 60x20.")) << s.screen();
  EXPECT_EQ(s.screen().find("M A I N"), std::string::npos);
  s.resize(80, 25);
  ASSERT_TRUE(s.wait_for_row(23, "Enter the letter which corisponds")) << s.screen();
  s.send("p");
  ASSERT_TRUE(s.wait_for_row(4, "P A G E   M E N U")) << s.screen();
  s.resize(100, 30);
  ASSERT_TRUE(s.wait_for_row(24, "Enter the letter which corisponds to your selection."))
      << s.screen();
  EXPECT_TRUE(s.wait_for_row(13, "  n = set number of lines on page current = 25")) << s.screen();
  s.resize(40, 12);
  ASSERT_TRUE(s.wait_for_row(11, "Enter the letter which corisponds to yo")) << s.screen();
  s.resize(80, 25);
  ASSERT_TRUE(s.wait_for_row(24, "Enter the letter which corisponds to your selection."))
      << s.screen();
  EXPECT_EQ(s.row(13), "  n = set number of lines on page current = 25") << s.screen();
  s.send("x");
  ASSERT_TRUE(s.wait_for_row(23, "Enter the letter which corisponds")) << s.screen();
  s.send("x");
  ASSERT_TRUE(s.wait_for_row(25, "Press <esc> to cancel")) << s.screen();
  s.send("n");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_TRUE(s.terminal_restored());

  // Or the user goes on with part of the menus shown.
  PtySession u({kZancfg, "zan.cfg"}, in_dir(dir, 60, 20));
  ASSERT_TRUE(u.wait_for_text("Enter to go on, Escape to leave.")) << u.screen();
  u.send("\r");
  ASSERT_TRUE(u.wait_for_row(18, "Enter the letter which corisponds")) << u.screen();
  u.send("x");
  ASSERT_TRUE(u.wait_for_text("Press <esc> to cancel")) << u.screen();
  u.send("n");
  EXPECT_EQ(u.wait_exit(), 0);
}

}  // namespace

namespace {

// Text typed at the terminal and braille to it: each line comes back in
// braille as soon as it is typed, not all at once at the end.
TEST(PromptPty, TypedLinesComeBackOneByOne) {
  TempDir dir;
  PtySession s(after_shell_output(zan_cmd("con con")), in_dir(dir));
  s.settle(200);
  s.send("the cat\n");
  // The echo of the typed line, then its braille, before the end of input.
  ASSERT_TRUE(s.wait_for_row(19, "! cat")) << s.screen();
  EXPECT_EQ(s.row(18), "the cat");
  s.send("and the dog\n");
  ASSERT_TRUE(s.wait_for_row(21, "&! dog")) << s.screen();
  s.send("\x04");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  expect_shell_lines_on_screen(s);
  EXPECT_EQ(s.bells(), 1);
}

}  // namespace

namespace {

// SIGTERM during a run (from another terminal, or a system shutting down):
// the run stops as at Escape, the terminal is given back, the user's lines
// are in the scrollback and the prompt comes on a fresh line.
TEST(PromptPty, TerminatedDuringARun) {
  TempDir dir;
  e2e::EndlessText text(dir.file("in.txt"));  // still going at the signal
  ASSERT_TRUE(text.made());
  const std::string pidfile = dir.file("pid");
  PtySession s(after_shell_output("sh -c 'echo $$ > " + pidfile + "; exec env -u ZAN " +
                                  quote(kZan) + " in.txt out.brl /1 /o'"),
               in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(15, "%")) << s.screen();
  const int pid = std::stoi(dir.read("pid"));
  ASSERT_GT(pid, 1);
  kill(pid, SIGTERM);
  ASSERT_TRUE(s.wait_for_text("PROMPT status=143")) << s.screen();
  s.wait_exit();
  expect_shell_lines_in_scrollback(s);
  const int prompt = marker_row(s);
  ASSERT_GT(prompt, 15) << s.screen();
  for (int y = prompt + 1; y <= 25; ++y) EXPECT_EQ(s.row(y), "") << s.screen();
  EXPECT_TRUE(s.terminal_restored());
}

}  // namespace

namespace {

// The unknown-switch question waits for a key at the end of its line; the
// quiet run then goes on, and the prompt comes on the line after it.
TEST(PromptPty, UnknownSwitchThenAQuietRun) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl /q /o /xyz")), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(19, "press a key:")) << s.screen();
  EXPECT_EQ(s.row(18), "Unknown switch '/xyz'");
  EXPECT_EQ(s.cursor_y(), 19);
  EXPECT_EQ(s.cursor_x(), 15) << "the cursor waits after the question";
  s.send("k");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  expect_shell_lines_on_screen(s);
  EXPECT_EQ(marker_row(s), 20) << s.screen();
  EXPECT_EQ(dir.read("out.brl"), "ab\r\n\r\n");
}

}  // namespace

namespace {

// A stop and a resume at the existing-file question (Ctrl-Z, then fg): the
// question is still there and answerable, the user's lines still above.
TEST(PromptPty, StopAndResumeAtTheQuestion) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  const std::string pidfile = dir.file("pid");
  PtySession s(after_shell_output("sh -c 'echo $$ > " + pidfile + "; exec env -u ZAN " +
                                  quote(kZan) + " in.txt out.brl /1'"),
               in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "select (o)ver write:")) << s.screen();
  const int pid = std::stoi(dir.read("pid"));
  kill(pid, SIGTSTP);
  s.settle(150);
  kill(pid, SIGCONT);
  s.settle(300);
  EXPECT_EQ(s.row(23), "file out.brl exists:") << s.screen();
  EXPECT_EQ(s.row(25), "select (o)ver write:  (a)ppend  to:  or (c)ancel   ?") << s.screen();
  expect_shell_lines_on_screen(s);
  s.send("c");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=9")) << s.screen();
  expect_shell_lines_on_screen(s);
  EXPECT_EQ(marker_row(s), 18) << s.screen();
}

}  // namespace

namespace {

// With the cursor on the last row, the warnings scroll the screen as they
// are printed; the question after them moves them up, never draws over
// them.
TEST(PromptPty, WarningsAtTheBottomStayAboveTheQuestion) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtySession s({"/bin/sh", "-c",
                "i=1; while [ $i -le 24 ]; do echo \"shell line $i\"; i=$((i+1)); done; " +
                    zan_cmd("in.txt out.brl /q @nosuch.cfg") + "; echo \"PROMPT status=$?\""},
               in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "(c)ancel")) << s.screen();
  EXPECT_EQ(s.row(23), "file out.brl exists:") << s.screen();
  EXPECT_EQ(s.row(22), "configuration file not loaded:") << s.screen();
  EXPECT_EQ(s.row(21), "nosuch.cfg: No such file or directory") << s.screen();
  EXPECT_EQ(s.row(20), "shell line 24") << s.screen();
  s.send("c");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=9")) << s.screen();
  EXPECT_NE(
      s.screen().find("nosuch.cfg: No such file or directory\nconfiguration file not loaded:"),
      std::string::npos)
      << s.screen();
}

}  // namespace

namespace {

// A resize while the existing-file question waits after shell output: the
// question is still shown whole, and answering it works.
TEST(SizesPty, ResizeAtTheQuestionAfterShellOutput) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("out.brl", "old\r\n");
  PtySession s(after_shell_output(zan_cmd("in.txt out.brl /1")), in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(25, "select (o)ver write:")) << s.screen();
  s.resize(80, 20);
  ASSERT_TRUE(s.wait_for_row(20, "select (o)ver write:  (a)ppend  to:  or (c)ancel   ?"))
      << s.screen();
  EXPECT_EQ(s.row(18), "file out.brl exists:") << s.screen();
  s.send("o");
  ASSERT_TRUE(s.wait_for_text("PROMPT status=0")) << s.screen();
  EXPECT_EQ(dir.read("out.brl"), "ab\r\n\r\n");
}

}  // namespace
