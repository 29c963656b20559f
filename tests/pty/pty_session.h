// Runs a program in a pseudo-terminal of 80 columns and 25 rows and reads its
// screen as a person sees it, through a terminal emulator.  For end-to-end
// tests of the full-screen behaviour of zan and zancfg.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ptytest {

struct PtyOptions {
  int cols = 80;
  int rows = 25;
  std::string cwd;                      // empty: the current directory
  std::vector<std::string> env;         // extra NAME=value entries
  std::string term = "xterm-256color";  // TERM of the child
  std::string lang = "C.UTF-8";         // LANG and LC_ALL of the child
};

class PtySession {
 public:
  explicit PtySession(const std::vector<std::string>& argv, PtyOptions opt = {});
  ~PtySession();  // kills the child if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Bytes as the terminal sends them for keys ("\x1b" Escape, "\x1b[A" Up,
  // "\x03" Ctrl-C, ...).
  void send(const std::string& bytes);
  // How long a wait gives the child by default: long enough for a machine
  // busy with other work, or a build with the sanitizers, which can hold a
  // child back for seconds; a wait that is met returns at once.
  static constexpr int kWaitMs = 15000;
  // Waits until the text stands anywhere on the screen (or on the given row,
  // 1-based).  False on timeout.
  bool wait_for_text(const std::string& text, int timeout_ms = kWaitMs);
  bool wait_for_row(int row, const std::string& text, int timeout_ms = kWaitMs);
  // Takes in the child's output until done() holds (a bell rung, the
  // terminal's modes changed); false when it still does not at the timeout.
  bool wait_until(const std::function<bool()>& done, int timeout_ms = kWaitMs);
  // Lets the child run for a while, taking in its output.
  void settle(int ms = 150);

  std::string row(int y);  // row y (1-based), trailing blanks trimmed, UTF-8
  std::string screen();    // all rows, trimmed, joined by '\n'
  int cursor_x();          // 1-based
  int cursor_y();
  int bells();  // bell characters seen so far
  // Lines that scrolled off the top of the screen, oldest first, trimmed.
  std::vector<std::string> scrollback();
  // Changes the terminal's size, as a user dragging the window does: the
  // child gets SIGWINCH.
  void resize(int cols, int rows);

  // Waits for the child to end; its exit status, or -1 on timeout (the
  // child is then killed), or 128 + signal when it was killed by a signal.
  int wait_exit(int timeout_ms = 3 * kWaitMs);
  // After the exit: the terminal modes are those the child found (echo,
  // canonical input, signals, output processing).
  bool terminal_restored();
  // Everything the child wrote, raw.
  const std::string& raw() const;

  // While the child runs: its terminal reads keys one by one without echo
  // (canonical input and echo off).
  bool raw_mode();
  // While the child runs: the terminal's modes are those the child found,
  // the user's (a stopped program gives them back).
  bool user_modes();
  // Sends a signal to the child (SIGTERM, SIGTSTP, SIGCONT, SIGINT, ...).
  void signal(int sig);
  int pid() const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace ptytest
