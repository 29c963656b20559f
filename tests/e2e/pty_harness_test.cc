// The real terminal console, run in a pseudo-terminal: what a user sees and
// what the terminal is left in.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tests/pty/pty_session.h"

namespace {

using ptytest::PtyOptions;
using ptytest::PtySession;

const std::string kDemo = CONSOLE_DEMO_BINARY;

void expect_demo_screen(PtySession& s) {
  ASSERT_TRUE(s.wait_for_row(20, "key?")) << s.screen();
  EXPECT_EQ(s.row(5), "         at 10,5");
  EXPECT_EQ(s.row(8), std::string(19, ' ') + "┌─────────┐");
  EXPECT_EQ(s.row(9), std::string(19, ' ') + "│         │");
  EXPECT_EQ(s.row(10), std::string(19, ' ') + "│ inside  │");
  EXPECT_EQ(s.row(12), std::string(19, ' ') + "└─────────┘");
  EXPECT_EQ(s.cursor_x(), 6) << "the cursor rests after the prompt";
  EXPECT_EQ(s.cursor_y(), 20);
}

// The screen drawn again since the given point of the output, to its end:
// the cursor back after the prompt.
bool drawn_again(PtySession& s, std::size_t since) {
  return s.wait_until([&] {
    return s.raw().find("inside", since) != std::string::npos && s.cursor_x() == 6 &&
           s.cursor_y() == 20;
  });
}

TEST(PtyConsole, DrawsAtPositionsAndDecodesKeys) {
  PtySession s({kDemo});
  expect_demo_screen(s);
  EXPECT_TRUE(s.raw_mode());
  const std::pair<std::string, std::string> keys[] = {
      {"a", "key 1E61"},         {"\x1b[A", "key 4800"},  {"\x1bOP", "key 3B00"},
      {"\x1b[1;5F", "key 7500"}, {"\x1b[3~", "key 5300"}, {"\x7f", "key 0E08"},
      {"\r", "key 1C0D"},        {"\x1b", "key 011B"},    {"\x1b[6~", "key 5100"},
  };
  for (const auto& [bytes, shown] : keys) {
    s.send(bytes);
    EXPECT_TRUE(s.wait_for_row(21, shown)) << testing::PrintToString(bytes) << "\n" << s.screen();
  }
  // A sequence sent in two pieces is still one key.
  s.send("\x1b[");
  s.send("B");
  EXPECT_TRUE(s.wait_for_row(21, "key 5000")) << s.screen();

  // Ctrl-C: the notice on row 1, the cursor back, the wait goes on.
  int bells = s.bells();
  s.send("\x03");
  ASSERT_TRUE(s.wait_for_row(1, "*  break 1  *")) << s.screen();
  EXPECT_TRUE(s.wait_until([&] { return s.bells() > bells; }));
  s.settle(100);  // and no second bell after it
  EXPECT_EQ(s.bells(), bells + 1);
  EXPECT_EQ(s.cursor_x(), 6);
  EXPECT_EQ(s.cursor_y(), 20);
  EXPECT_EQ(s.row(21), "key 5000");
  EXPECT_EQ(s.row(5), "         at 10,5");

  s.send("q");
  EXPECT_EQ(s.wait_exit(), 3);
  EXPECT_TRUE(s.terminal_restored());
}

TEST(PtyConsole, CtrlCWhileBusyIsABreakNotAKey) {
  PtySession s({kDemo, "busy"});
  ASSERT_TRUE(s.wait_for_row(23, "working")) << s.screen();
  s.send("\x03");
  ASSERT_TRUE(s.wait_for_row(1, "*  break 1  *")) << s.screen();
  s.signal(SIGINT);  // from outside, as kill -INT would
  ASSERT_TRUE(s.wait_for_row(1, "*  break 2  *")) << s.screen();
  s.send("x");
  EXPECT_TRUE(s.wait_for_row(21, "key 2D78")) << s.screen();
  s.send("q");
  EXPECT_EQ(s.wait_exit(), 3);
  EXPECT_TRUE(s.terminal_restored());
}

TEST(PtyConsole, TerminalRestoredAfterDeadlySignals) {
  for (int sig : {SIGTERM, SIGHUP}) {
    PtySession s({kDemo});
    ASSERT_TRUE(s.wait_for_row(20, "key?"));
    ASSERT_TRUE(s.raw_mode());
    s.signal(sig);
    EXPECT_EQ(s.wait_exit(), 128 + sig);
    EXPECT_TRUE(s.terminal_restored()) << "signal " << sig;
  }
}

// Ctrl-Z under a shell with job control (one that leaves the terminal as
// the stopped program left it): the user's modes while stopped, raw again
// and the screen drawn again after fg.
TEST(PtyConsole, SuspendAndResumeKeepModesAndScreen) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash for job control";
  PtySession s({"/bin/bash", "-c", "set -m; " + kDemo + "; read go; fg"});
  expect_demo_screen(s);
  s.send("z");
  ASSERT_TRUE(s.wait_for_row(21, "key 2C7A"));
  s.send("\x1a");
  ASSERT_TRUE(s.wait_for_text("Stopped")) << s.screen();
  EXPECT_TRUE(s.user_modes()) << "the user's modes while stopped";
  const std::size_t stopped = s.raw().size();
  s.send("\r");  // the shell's read, then fg
  EXPECT_TRUE(drawn_again(s, stopped)) << s.screen();
  EXPECT_TRUE(s.raw_mode());
  expect_demo_screen(s);
  EXPECT_EQ(s.row(21), "key 2C7A");
  s.send("\x1b[H");
  EXPECT_TRUE(s.wait_for_row(21, "key 4700"));
  s.send("q");
  EXPECT_EQ(s.wait_exit(), 3);
  EXPECT_TRUE(s.terminal_restored());
}

// With no shell with job control over the program the system discards a
// stop, and the program runs on: it is raw again and draws its screen again
// at once, waiting for no SIGCONT, which nothing will send.  A stop and a
// continue from outside draw it again too.
TEST(PtyConsole, StopsThatDoNotStopAndStopsFromOutside) {
  const std::pair<const char*, std::function<void(PtySession&)>> stops[] = {
      {"Ctrl-Z", [](PtySession& s) { s.send("\x1a"); }},
      {"SIGTSTP", [](PtySession& s) { s.signal(SIGTSTP); }},
      {"SIGSTOP, SIGCONT",
       [](PtySession& s) {
         s.signal(SIGSTOP);
         s.signal(SIGCONT);
       }},
  };
  for (const auto& [what, stop] : stops) {
    PtySession s({kDemo});
    expect_demo_screen(s);
    s.send("z");
    ASSERT_TRUE(s.wait_for_row(21, "key 2C7A")) << what;
    const std::size_t before = s.raw().size();
    stop(s);
    EXPECT_TRUE(drawn_again(s, before)) << what << "\n" << s.screen();
    EXPECT_TRUE(s.raw_mode()) << what;
    expect_demo_screen(s);
    EXPECT_EQ(s.row(21), "key 2C7A") << what;
    s.send("\x1b[H");
    EXPECT_TRUE(s.wait_for_row(21, "key 4700")) << what << "\n" << s.screen();
    s.send("q");
    EXPECT_EQ(s.wait_exit(), 3) << what;
    EXPECT_TRUE(s.terminal_restored()) << what;
  }
}

TEST(PtyConsole, ScriptedKeysOnStandardInput) {
  // Keys piped in are decoded alike; a sequence cut off by the end of the
  // input is decoded at once as what it is (Escape, then "["); then the
  // keys are exhausted and every wait answers Escape.
  PtySession s({"/bin/sh", "-c", "printf 'a\\033[B\\033[' | " + kDemo + "; echo status=$?"});
  ASSERT_TRUE(s.wait_for_text("status=4")) << s.screen();
  std::string shown;
  for (std::size_t at = 0; (at = s.raw().find("key ", at)) != std::string::npos; at += 4) {
    shown += s.raw().substr(at + 4, 4) + " ";
  }
  EXPECT_EQ(shown, "1E61 5000 011B 1A5B 011B ");
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_TRUE(s.terminal_restored());
}

TEST(PtyConsole, TextOnStandardInputKeysFromTheTerminal) {
  PtySession s({"/bin/sh", "-c", "echo text | " + kDemo + " con; echo status=$?"});
  expect_demo_screen(s);
  EXPECT_TRUE(s.raw_mode());
  s.send("\x1b[2~");
  EXPECT_TRUE(s.wait_for_row(21, "key 5200")) << s.screen();
  s.send("q");
  EXPECT_TRUE(s.wait_for_text("status=3")) << s.screen();
  EXPECT_EQ(s.wait_exit(), 0);
  EXPECT_TRUE(s.terminal_restored());
}

TEST(PtyConsole, NoKeyboardAtAllNeverWaits) {
  // No controlling terminal and the text on standard input: every wait is
  // Escape at once.
  PtySession s(
      {"/bin/sh", "-c", "setsid -w " + kDemo + " con </dev/null >/dev/null; echo status=$?"});
  EXPECT_TRUE(s.wait_for_text("status=4")) << s.screen();
  EXPECT_EQ(s.wait_exit(), 0);
}

// Standard output redirected, a terminal on the other streams: the screen
// is still the terminal, and nothing of it goes into the file.
TEST(PtyConsole, ScreenStaysOnTheTerminalWhenOutputIsRedirected) {
  char tmpl[] = "/tmp/console_demo_out.XXXXXX";
  int fd = mkstemp(tmpl);
  ASSERT_GE(fd, 0);
  close(fd);
  std::string out = tmpl;
  PtySession s({"/bin/sh", "-c", kDemo + " > " + out});
  expect_demo_screen(s);
  EXPECT_TRUE(s.raw_mode()) << "keys still come raw from the terminal";
  s.send("k");
  EXPECT_TRUE(s.wait_for_row(21, "key 256B")) << s.screen();
  s.send("q");
  EXPECT_EQ(s.wait_exit(), 3);
  EXPECT_TRUE(s.terminal_restored());
  std::ifstream in(out, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(out.c_str());
  EXPECT_EQ(text.str(), "");
}

TEST(PtyConsole, OtherLocalesAndSmallTerminals) {
  {
    PtyOptions opt;
    opt.lang = "C";
    PtySession s({kDemo}, opt);
    ASSERT_TRUE(s.wait_for_row(20, "key?"));
    EXPECT_EQ(s.row(8), std::string(19, ' ') + "+---------+");
    EXPECT_EQ(s.row(9), std::string(19, ' ') + "|         |");
    s.send("q");
    EXPECT_EQ(s.wait_exit(), 3);
  }
  {
    PtyOptions opt;
    opt.cols = 40;
    opt.rows = 12;
    PtySession s({kDemo}, opt);
    // The bottom left of the 80x25 screen, where prompts stand, is shown.
    ASSERT_TRUE(s.wait_for_row(7, "key?")) << s.screen();
    s.send("x");
    EXPECT_TRUE(s.wait_for_row(8, "key 2D78")) << s.screen();
    s.send("q");
    EXPECT_EQ(s.wait_exit(), 3);
    EXPECT_TRUE(s.terminal_restored());
  }
  {
    PtyOptions opt;
    opt.cols = 100;
    opt.rows = 40;
    PtySession s({kDemo}, opt);
    ASSERT_TRUE(s.wait_for_row(20, "key?"));
    EXPECT_EQ(s.row(5), "         at 10,5") << "the screen stands in the top-left corner";
    s.send("q");
    EXPECT_EQ(s.wait_exit(), 3);
  }
}

}  // namespace
