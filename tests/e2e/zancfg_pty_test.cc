// The real zancfg in an 80x25 pseudo-terminal, used as a person would: the
// menus on the screen, keys as the terminal sends them, the file on disk
// afterwards and the terminal given back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/pty/pty_session.h"

namespace {

namespace fs = std::filesystem;
using ptytest::PtyOptions;
using ptytest::PtySession;

const std::string kZancfg = ZANCFG_BINARY;

// Terminal bytes of the keys used here.
const std::string kHome = "\x1b[H";
const std::string kEnd = "\x1b[F";
const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kInsert = "\x1b[2~";
const std::string kDelete = "\x1b[3~";
const std::string kCtrlEnd = "\x1b[1;5F";
const std::string kUp = "\x1b[A";

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/zancfg_pty.XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string sh_quote(const std::string& s) { return "'" + s + "'"; }

const std::string kMainPrompt = "Enter the letter which corisponds to the selection you desire.";

// A lone Escape is told from the start of a key sequence by the pause after
// it: a key sent before zancfg has read the Escape would make one sequence
// with it.  So the next key waits until the Escape has done what shows it
// was read.
void send_escape(PtySession& s, const std::function<bool()>& read) {
  s.send("\x1b");
  EXPECT_TRUE(s.wait_until(read)) << s.screen();
}

TEST(ZancfgPty, ChangeSettingsThroughTheMenusAndSave) {
  TempDir dir;
  const std::string cfg = dir.file("zan.cfg");
  spit(cfg, "/BS\r\n/junk line\r\n");
  chmod(cfg.c_str(), 0640);

  PtySession s({kZancfg, cfg});
  ASSERT_TRUE(s.wait_for_row(23, kMainPrompt)) << s.screen();
  EXPECT_TRUE(s.raw_mode());
  EXPECT_EQ(s.row(2), std::string(25, ' ') + "Zanmark Configuration Program");
  EXPECT_EQ(s.row(4), std::string(30, ' ') + "M A I N   M E N U");
  std::string line;
  for (int i = 0; i < 51; ++i) line += "─";
  EXPECT_EQ(s.row(5), std::string(13, ' ') + "┌" + line + "┐");
  EXPECT_EQ(s.row(7),
            std::string(13, ' ') + "│    g = general options" + std::string(28, ' ') + "│");
  EXPECT_EQ(s.row(15), std::string(13, ' ') + "└" + line + "┘");

  // General options: quiet mode on; "/bs" from the file shows as on.
  s.send("g");
  ASSERT_TRUE(s.wait_for_row(24, "Enter the letter of your selection.")) << s.screen();
  EXPECT_EQ(s.row(7), "  b = beep supress while in quiet mode current is on");
  s.send("q");
  ASSERT_TRUE(s.wait_for_row(24, "quiet mode 1=off,  2=on, & <esc> = no change: selection?"));
  s.send("2");
  ASSERT_TRUE(s.wait_for_row(10, "  q = quiet mode current is on")) << s.screen();
  s.send("x");
  ASSERT_TRUE(s.wait_for_row(23, kMainPrompt));

  // Page layout: lines on page, page breaks, title.
  s.send("P");
  ASSERT_TRUE(s.wait_for_text("P A G E   M E N U"));
  s.send("n");
  ASSERT_TRUE(s.wait_for_row(24, "number of lines on page: enter new value  25"));
  s.send(kCtrlEnd + "40\r");
  ASSERT_TRUE(s.wait_for_row(13, "  n = set number of lines on page current = 40")) << s.screen();
  s.send("s");
  ASSERT_TRUE(s.wait_for_row(25, "Enter 'l' for line count"));
  int bells = s.bells();
  // No way out but a choice: the bell.
  send_escape(s, [&] { return s.bells() == bells + 1; });
  s.send("F");
  ASSERT_TRUE(s.wait_for_row(16, "current is formfeed detection")) << s.screen();
  EXPECT_EQ(s.bells(), bells + 1);
  s.send("t");
  ASSERT_TRUE(s.wait_for_row(23, "Enter/Edit title on the line: <esc> clears line."));
  s.send("Braille Boko\r");
  ASSERT_TRUE(s.wait_for_row(18, "      Braille Boko")) << s.screen();
  // Mend the title: "Boko" to "Book", and "Big " put in with insert mode.
  s.send("t");
  ASSERT_TRUE(s.wait_for_row(24, "Braille Boko"));
  s.send(kEnd + kLeft + kLeft + kDelete + kEnd + "k" + kHome);
  for (int i = 0; i < 8; ++i) s.send(kRight);
  s.send(kInsert + "Big \r");
  ASSERT_TRUE(s.wait_for_row(18, "      Braille Big Book")) << s.screen();
  EXPECT_EQ(s.row(18), "      Braille Big Book");
  s.send("x");
  ASSERT_TRUE(s.wait_for_row(23, kMainPrompt));

  // Translator options: the do-not-translate sign on, tab stops of 8.
  s.send("t");
  ASSERT_TRUE(s.wait_for_row(24, "Press the letter that matches your selection."));
  s.send("d2");
  ASSERT_TRUE(s.wait_for_row(8, "  d = send do not translate symbol current is on"));
  s.send("z");
  ASSERT_TRUE(s.wait_for_row(24, "enter the new tab column size: enter new value  5"));
  s.send(kCtrlEnd + "8\r");
  ASSERT_TRUE(s.wait_for_row(13, "  z = tab stop size current is 8")) << s.screen();
  // An arrow key is no item: the bell, and the menu stays.
  bells = s.bells();
  s.send(kUp);
  EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; }));
  s.settle(100);
  EXPECT_EQ(s.bells(), bells + 1);
  EXPECT_EQ(s.row(13), "  z = tab stop size current is 8");
  s.send("X");
  ASSERT_TRUE(s.wait_for_row(23, kMainPrompt));

  s.send("s");
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(slurp(cfg),
            "/fn=1\r\n/rm=30\r\n/lm=0\r\n/pl=40\r\n/title=Braille Big Book\r\n/ms=1\r\n"
            "/ts=2\r\n/mb=2\r\n/q\r\n/bs\r\n/tsz=8\r\n/ppn=f\r\n/is=4\r\n/ppl=54\r\n/rpt=4\r\n");
  struct stat st;
  ASSERT_EQ(stat(cfg.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its permissions";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1)
      << "no new file is left beside it";
}

TEST(ZancfgPty, SaveNeverWritesThroughALinkWhereItsNewFileGoes) {
  TempDir dir;
  const std::string cfg = dir.file("zan.cfg");
  const std::string victim = dir.file("victim");
  spit(cfg, "/q\r\n");
  PtySession s({kZancfg, cfg});
  ASSERT_TRUE(s.wait_for_row(23, kMainPrompt)) << s.screen();
  // A link that leads nowhere yet, in the place of the new file.
  const std::string planted = cfg + ".tmp-" + std::to_string(s.pid());
  ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);
  s.send("s");
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_FALSE(fs::exists(victim)) << "nothing was written through the link";
  EXPECT_TRUE(fs::is_symlink(planted)) << "what was there is left alone";
  EXPECT_EQ(slurp(cfg),
            "/fn=1\r\n/rm=30\r\n/lm=0\r\n/pl=25\r\n/ms=1\r\n/ts=2\r\n/mb=2\r\n/q\r\n/s\r\n"
            "/tsz=5\r\n/is=4\r\n/ppl=54\r\n/rpt=4\r\n");
}

TEST(ZancfgPty, ExitWithoutSavingLeavesTheFileUntouched) {
  TempDir dir;
  const std::string cfg = dir.file("keep.cfg");
  const std::string before = "/P\n/title=Mixed Case\n/unknown\n";
  spit(cfg, before);
  PtyOptions opt;
  opt.lang = "C";  // no box characters in this locale
  PtySession s({kZancfg, cfg}, opt);
  ASSERT_TRUE(s.wait_for_row(23, kMainPrompt)) << s.screen();
  EXPECT_EQ(s.row(5), std::string(13, ' ') + "+" + std::string(51, '-') + "+");
  EXPECT_EQ(s.row(6), std::string(13, ' ') + "|" + std::string(51, ' ') + "|");
  s.send("p");
  ASSERT_TRUE(s.wait_for_row(18, "      mixed case")) << s.screen();
  EXPECT_EQ(s.row(14), "  p = set pagination on or off current is on");
  s.send("p1");
  ASSERT_TRUE(s.wait_for_row(14, "  p = set pagination on or off current is off"));
  send_escape(s, [&] { return s.row(23).find(kMainPrompt) != std::string::npos; });

  // Escape at the question goes back to the menu, with the row cleared.
  s.send("x");
  ASSERT_TRUE(s.wait_for_row(25, "Press <esc> to cancel, any other key to exit:"));
  send_escape(s, [&] { return s.row(25).empty(); });
  EXPECT_EQ(s.row(23), kMainPrompt);
  // Any other key leaves.
  send_escape(s, [&] { return s.row(25).find("any other key to exit:") != std::string::npos; });
  s.send("n");
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(slurp(cfg), before);
}

TEST(ZancfgPty, ErrorsGoToTheErrorOutputWithStatusOne) {
  TempDir dir;
  const std::string missing_dir = dir.file("no/such/dir/zan.cfg");
  PtySession s({"/bin/sh", "-c",
                kZancfg + "; echo status=$?; " + kZancfg + " " + sh_quote(missing_dir) +
                    " 2>&1; echo status=$?"});
  EXPECT_EQ(s.wait_exit(), 0);
  const std::string out = s.screen();
  EXPECT_NE(out.find("usage: zancfg <cfgfile>\nstatus=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find(missing_dir + ": No such file or directory\nstatus=1"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("Zanmark"), std::string::npos) << "no menu is shown";
  EXPECT_TRUE(s.terminal_restored());
}

TEST(ZancfgPty, ScriptedKeysOnStandardInput) {
  TempDir dir;
  const std::string saved = dir.file("saved.cfg");
  const std::string unsaved = dir.file("unsaved.cfg");
  spit(unsaved, "/w\r\n");
  // Keys from a pipe: general options, quiet mode on, back, save.  Then a
  // script that never leaves: the run ends without saving, and says so.
  PtySession s({"/bin/sh", "-c",
                "printf 'gq2xs' | " + kZancfg + " " + sh_quote(saved) +
                    " >/dev/null; echo status=$?; printf 'gw1x' | " + kZancfg + " " +
                    sh_quote(unsaved) + " >/dev/null; echo status=$?; " + kZancfg + " " +
                    sh_quote(unsaved) + " </dev/null >/dev/null; echo nokeys=$?"});
  EXPECT_EQ(s.wait_exit(), 0);
  // The raw output: the message is longer than a row of the screen.
  const std::string out = s.raw();
  EXPECT_NE(out.find("status=0\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("zancfg: the keys ran out before the end; " + unsaved +
                     " was not saved\r\nstatus=1\r\n"),
            std::string::npos)
      << out;
  // No keyboard at all: the same end at once, instead of a wait.
  EXPECT_NE(out.find(" was not saved\r\nnokeys=1\r\n"), std::string::npos) << out;
  EXPECT_EQ(slurp(saved),
            "/fn=1\r\n/rm=30\r\n/lm=0\r\n/pl=25\r\n/ms=1\r\n/ts=2\r\n/mb=2\r\n/q\r\n/s\r\n"
            "/tsz=5\r\n/is=4\r\n/ppl=54\r\n/rpt=4\r\n");
  EXPECT_EQ(slurp(unsaved), "/w\r\n");
  EXPECT_TRUE(s.terminal_restored());
}

}  // namespace

namespace {

// Standard input closed: nothing the editor opens is taken for the keyboard,
// so there are no keys, and the file is left as it was.
TEST(ZancfgPty, ClosedStandardInputHasNoKeys) {
  TempDir dir;
  const std::string cfg = dir.file("zan.cfg");
  spit(cfg, "gq2xs\r\n");
  PtySession s(
      {"/bin/sh", "-c", kZancfg + " " + sh_quote(cfg) + " <&- >/dev/null; echo status=$?"});
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_NE(s.raw().find(" was not saved\r\nstatus=1\r\n"), std::string::npos) << s.raw();
  EXPECT_EQ(slurp(cfg), "gq2xs\r\n");
}

}  // namespace
