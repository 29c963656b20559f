// zan and zancfg at every kind of key wait, sent each signal whose usual
// action ends a program, and given answers that never come: the terminal
// comes back as it was, the program ends by that very signal, a braille
// file that was there is left as it was, and a wait that can only get
// wrong answers, or Escape, is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/pty/endless_text.h"
#include "tests/pty/pty_session.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::EndlessText;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;
using ptytest::PtyOptions;
using ptytest::PtySession;

const std::string kZan = ZAN_BINARY;
const std::string kZancfg = ZANCFG_BINARY;

// The run's configuration is an empty file of the test's own, so that no
// configuration of the machine's or of whoever runs the tests is read.
PtyOptions in_dir(const TempDir& dir) {
  PtyOptions opt;
  opt.cwd = dir.path();
  opt.env = {"ZAN=" + dir.file("none.cfg")};
  return opt;
}

// A zan run brought to one kind of key wait, with a braille file there.
struct Wait {
  const char* what;
  std::vector<std::string> args;
  const char* shown;  // on the screen once the wait is reached
  const char* keys;   // sent first
};

std::vector<Wait> waits() {
  return {
      {"existing file question", {"in.txt", "out.brl"}, "(c)ancel", ""},
      {"unknown switch on the command line",
       {"in.txt", "out.brl", "/o", "/xyz"},
       "press a key:",
       ""},
      {"unknown switch in a configuration file",
       {"in.txt", "out.brl", "/o", "@text.cfg"},
       "press a key:",
       ""},
      {"title too long",
       {"in.txt", "out.brl", "/o", "/rm=5", "/title=a title"},
       "truncated title",
       ""},
      {"user pause", {"endless.txt", "out.brl", "/o"}, "Press a key to continue:", "p"},
      {"page wait",
       {"in.txt", "out.brl", "/o", "/rm=3", "/p", "/pl=2", "/w", "/1"},
       "Page wait",
       ""},
  };
}

void set_up(const TempDir& dir) {
  dir.write("in.txt", "ab cd ef gh\n");
  dir.write("text.cfg", "Dear Sam,\nthank you\nfor the books\n");
  std::string big;
  for (int i = 0; i < 400000; ++i) big += "The children of Israel\n";
  dir.write("big.txt", big);
  dir.write("out.brl", "precious");
  dir.write("none.cfg", "");
}

// Brings zan to the wait; false (with the screen in *why) when it did not
// get there.
bool reach(PtySession& s, const Wait& w, std::string* why) {
  if (*w.keys) {
    if (!s.wait_for_row(15, "working")) {
      *why = s.screen();
      return false;
    }
    s.send(w.keys);
  }
  if (!s.wait_for_text(w.shown)) {
    *why = s.screen();
    return false;
  }
  if (!s.raw_mode()) {
    *why = "not in raw mode at the wait";
    return false;
  }
  return true;
}

TEST(FaultWaits, SigtermAtEveryWaitLeavesTheBrailleFile) {
  for (int sig : {SIGTERM, SIGHUP}) {
    for (const Wait& w : waits()) {
      TempDir dir;
      set_up(dir);
      EndlessText endless(dir.file("endless.txt"));
      ASSERT_TRUE(endless.made());
      std::vector<std::string> argv{kZan};
      argv.insert(argv.end(), w.args.begin(), w.args.end());
      PtySession s(argv, in_dir(dir));
      std::string why;
      ASSERT_TRUE(reach(s, w, &why)) << w.what << "\n" << why;
      s.signal(sig);
      EXPECT_EQ(s.wait_exit(), 128 + sig) << w.what << "\n" << s.screen();
      EXPECT_TRUE(s.terminal_restored()) << w.what;
      EXPECT_EQ(dir.read("out.brl"), "precious") << w.what << ", signal " << sig;
      EXPECT_EQ(s.raw().find("Thank you for using this program"), std::string::npos) << w.what;
    }
  }
}

// Every catchable signal whose usual action ends the program: the modes
// back and the end by that signal, in both programs, from a key wait.
TEST(FaultWaits, EveryEndingSignalRestoresTheTerminalAndEndsByIt) {
  const int signals[] = {SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,  SIGXFSZ,      SIGVTALRM, SIGPROF,
                         SIGPWR,  SIGSYS,  SIGQUIT, SIGRTMIN, SIGRTMIN + 3, SIGRTMAX};
  for (int sig : signals) {
    {
      TempDir dir;
      set_up(dir);
      PtySession s({kZan, "in.txt", "out.brl"}, in_dir(dir));
      ASSERT_TRUE(s.wait_for_text("(c)ancel")) << s.screen();
      ASSERT_TRUE(s.raw_mode());
      s.signal(sig);
      EXPECT_EQ(s.wait_exit(), 128 + sig) << "zan, signal " << sig;
      EXPECT_TRUE(s.terminal_restored()) << "zan, signal " << sig;
      EXPECT_EQ(dir.read("out.brl"), "precious") << "zan, signal " << sig;
    }
    {
      TempDir dir;
      dir.write("zan.cfg", "/p\r\n");
      PtySession s({kZancfg, "zan.cfg"}, in_dir(dir));
      ASSERT_TRUE(s.wait_for_text("M A I N   M E N U")) << s.screen();
      ASSERT_TRUE(s.raw_mode());
      s.signal(sig);
      EXPECT_EQ(s.wait_exit(), 128 + sig) << "zancfg, signal " << sig;
      EXPECT_TRUE(s.terminal_restored()) << "zancfg, signal " << sig;
      EXPECT_EQ(dir.read("zan.cfg"), "/p\r\n") << "zancfg, signal " << sig;
    }
  }
}

// During a run, SIGALRM (as `timeout -s ALRM` sends it) ends the run as
// SIGTERM does, but by SIGALRM, and the braille file stays as it was.
TEST(FaultWaits, AlarmDuringARunEndsByAlarm) {
  TempDir dir;
  set_up(dir);
  EndlessText endless(dir.file("endless.txt"));
  ASSERT_TRUE(endless.made());
  PtySession s({kZan, "endless.txt", "out.brl", "/o"}, in_dir(dir));
  ASSERT_TRUE(s.wait_for_row(15, "working")) << s.screen();
  s.signal(SIGALRM);
  EXPECT_EQ(s.wait_exit(), 128 + SIGALRM) << s.screen();
  EXPECT_TRUE(s.terminal_restored());
  EXPECT_EQ(dir.read("out.brl"), "precious");
}

// Stopped with Ctrl-Z, then `kill %1` from the shell (SIGTERM, then
// SIGCONT): the run ends as at SIGTERM, in the background, without
// drawing its screen again or being stopped for it.
TEST(FaultWaits, StoppedThenKilledEndsWithoutRepainting) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash for job control";
  TempDir dir;
  set_up(dir);
  PtyOptions opt = in_dir(dir);
  PtySession s({"/bin/bash", "--norc", "--noprofile", "-i"}, opt);
  s.settle(300);
  s.send("PS1='$ '; stty -g > before.txt; " + kZan + " big.txt out.brl /o /w /p\r");
  ASSERT_TRUE(s.wait_for_row(15, "working")) << s.screen();
  s.send("\x1a");
  ASSERT_TRUE(s.wait_for_text("Stopped")) << s.screen();
  s.settle(200);
  const std::size_t before_kill = s.raw().size();
  // The shell's jobs tells how the run ended only once the run is over, and
  // how long that takes depends on the machine: it is asked when zan is
  // gone (and the shell, at its prompt, has taken it in).
  s.send("jobs -p > job.txt; kill %1\r");
  pid_t zan = 0;
  ASSERT_TRUE(s.wait_until([&] {
    const std::string pid = dir.read("job.txt");
    if (pid.empty() || pid.back() != '\n') return false;
    zan = static_cast<pid_t>(std::stol(pid));
    return true;
  })) << s.screen();
  ASSERT_GT(zan, 0);
  ASSERT_TRUE(s.wait_until([&] { return kill(zan, 0) != 0; })) << "zan still there\n" << s.screen();
  s.send(
      "jobs; stty -g > after.txt; cmp -s before.txt after.txt && echo MODES\"\" SAME; echo "
      "END\"\"ED\r");
  ASSERT_TRUE(s.wait_for_text("ENDED")) << s.screen();
  const std::string after = s.raw().substr(before_kill);
  EXPECT_EQ(after.find("Stopped (tty output)"), std::string::npos) << after;
  EXPECT_EQ(after.find("working, please wait"), std::string::npos) << "repainted: " << after;
  EXPECT_NE(after.find("Terminated"), std::string::npos) << s.screen();
  EXPECT_TRUE(s.wait_for_text("MODES SAME")) << s.screen();
  EXPECT_EQ(dir.read("out.brl"), "precious");
  // The shell's lines follow zan's screen, each on a fresh line below the
  // last text zan wrote, and the prompt comes back below them.  That text
  // is the working line, or the page wait's prompt when zan finished its
  // first page before the stop reached it.
  int working = 0, pagewait = 0, ended = 0;
  for (int row = 1; row <= 25; ++row) {
    if (s.row(row).rfind("working, please wait", 0) == 0) working = row;
    if (s.row(row).rfind("Page wait", 0) == 0) pagewait = row;
    if (s.row(row) == "ENDED") ended = row;
  }
  ASSERT_GT(working, 0) << s.screen();
  const int last = pagewait > working ? pagewait : working;
  EXPECT_EQ(s.row(last + 1).rfind("[1]+  Stopped", 0), 0u) << s.screen();
  ASSERT_GT(ended, last) << s.screen();
  // The shell draws its prompt a moment after the last line it printed.
  EXPECT_TRUE(s.wait_for_row(ended + 1, "$")) << s.screen();
  EXPECT_EQ(s.row(ended + 1), "$") << s.screen();
  s.send("exit\r");
  s.wait_exit();
}

// Answers from a script that never fit: `yes | zan in.txt existing.brl`
// is asked a bounded number of times, then cancels as Escape does.
TEST(FaultWaits, ScriptOfWrongAnswersCancelsTheQuestion) {
  TempDir dir;
  set_up(dir);
  RunOptions opt;
  opt.cwd = dir.path();
  opt.input = std::string(100000, 'y');
  opt.timeout_ms = 10000;
  RunResult r = e2e::run_program({kZan, "in.txt", "out.brl"}, opt);
  EXPECT_EQ(r.status, 9) << r.err;
  EXPECT_EQ(dir.read("out.brl"), "precious");
  EXPECT_LT(r.out.size() + r.err.size(), 2000u) << "the question was asked on";
}

// A text given as the configuration: Escape at its first "Unknown switch"
// wait ends the run (status 9) before anything is written; without any
// keys at all, the run goes past such lines as it always did.
TEST(FaultWaits, EscapeAtAConfigurationsUnknownSwitchEndsTheRun) {
  TempDir dir;
  set_up(dir);
  {
    PtySession s({kZan, "in.txt", "out.brl", "/o", "@text.cfg"}, in_dir(dir));
    ASSERT_TRUE(s.wait_for_text("Unknown switch 'dear sam,'")) << s.screen();
    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(), 9) << s.screen();
    EXPECT_TRUE(s.terminal_restored());
    EXPECT_EQ(s.raw().find("thank you"), std::string::npos) << "read on after Escape";
    EXPECT_EQ(dir.read("out.brl"), "precious");
  }
  RunOptions opt;
  opt.cwd = dir.path();
  opt.no_input = true;
  RunResult r = e2e::run_program({kZan, "in.txt", "out.brl", "/o", "/q", "@text.cfg"}, opt);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE((r.out + r.err).find("Unknown switch 'for the books'"), std::string::npos) << r.out;
  EXPECT_NE(dir.read("out.brl"), "precious");
}

}  // namespace
