#include "console/tty_modes.h"

#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

#include "dosio/replacement.h"

namespace con {

namespace {

// What the signal handlers need.  A handler can reach nothing but
// file-scope data, so this is the one mutable record of the program that
// lives outside the run's objects: the pending break and resume flags and
// the terminal modes to put back.
struct SignalShared {
  volatile sig_atomic_t interrupted = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t continued = 0;  // a SIGCONT was handled since the last stop began
  volatile sig_atomic_t raw_on = 0;
  volatile sig_atomic_t installed = 0;
  volatile sig_atomic_t terminate = 0;  // SIGTERM or SIGHUP received: its number
  volatile sig_atomic_t resized = 0;
  // Set after any of interrupted, resumed, terminate and resized: one flag
  // to read while nothing came.
  volatile sig_atomic_t came = 0;
  int fd = -1;
  int leave_fd = -1;
  const char* volatile leave = nullptr;  // written as the modes go back
  termios saved{};
  termios raw{};
};
SignalShared g_sig;

void write_leave_sequence() {
  const char* seq = g_sig.leave;
  if (seq == nullptr || g_sig.leave_fd < 0) return;
  std::size_t n = 0;
  while (seq[n] != '\0') ++n;
  while (n > 0) {
    ssize_t w = ::write(g_sig.leave_fd, seq, n);
    if (w <= 0) return;
    seq += w;
    n -= static_cast<std::size_t>(w);
  }
}

bool in_foreground() { return g_sig.fd >= 0 && tcgetpgrp(g_sig.fd) == getpgrp(); }

// Another process group has the terminal (the shell, after a stop).
bool in_background() {
  if (g_sig.fd < 0) return false;
  const pid_t fg = tcgetpgrp(g_sig.fd);
  return fg >= 0 && fg != getpgrp();
}

// In the background (stopped with Ctrl-Z, then told to end) the modes
// were put back at the stop and the terminal belongs to the shell now:
// touching it would only stop the program again ("Stopped (tty output)").
void restore_modes() {
  if (in_background()) return;
  write_leave_sequence();
  if (g_sig.raw_on) tcsetattr(g_sig.fd, TCSAFLUSH, &g_sig.saved);
}

void on_resize(int) {
  g_sig.resized = 1;
  g_sig.came = 1;
}

void on_interrupt(int) {
  g_sig.interrupted = 1;
  g_sig.came = 1;
}

void on_deadly(int sig) {
  dosio::remove_replacement_at_signal();
  restore_modes();
  g_sig.raw_on = 0;
  // SA_RESETHAND put the default action back: take it.
  raise(sig);
}

// How long a SIGTERM or SIGHUP waits for the program to reach a key poll or
// a key wait, where it ends its work in order, before it ends the program
// the hard way (a read or write blocked all that time).
constexpr unsigned kTerminateGraceSeconds = 2;

// Gives sig its usual action and raises it, unblocked, so that the program
// is stopped or ended the way that signal would have done without us.
void raise_as_default(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void die_of(int sig) {
  dosio::remove_replacement_at_signal();
  restore_modes();
  g_sig.raw_on = 0;
  raise_as_default(sig);
}

// The grace time runs on a timer of its own, whose signal (SIGALRM) says it
// came from the timer: a SIGALRM sent from outside (timeout -s ALRM) is an
// ending signal like the others.
timer_t g_grace_timer;
volatile sig_atomic_t g_have_timer = 0;

void start_grace() {
  if (!g_have_timer) return;
  itimerspec when{};
  when.it_value.tv_sec = kTerminateGraceSeconds;
  timer_settime(g_grace_timer, 0, &when, nullptr);
}

void stop_grace() {
  if (!g_have_timer) return;
  itimerspec never{};
  timer_settime(g_grace_timer, 0, &never, nullptr);
}

// SIGTERM, SIGHUP and every other signal whose usual action ends the
// program and that arrives from outside it (SIGALRM, SIGUSR1, SIGUSR2,
// SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPWR, the real-time signals):
// noted, so that the keyboard answers Escape from now on and the program
// stops its work in order, keeping no half-made file; at its exit it then
// ends by that same signal.  A second one, or the grace time running out,
// ends it at once.
void on_terminate(int sig, siginfo_t* info, void*) {
  if (sig == SIGALRM && info != nullptr && info->si_code == SI_TIMER) {
    die_of(g_sig.terminate ? g_sig.terminate : SIGTERM);
    return;
  }
  if (g_sig.terminate) die_of(sig);
  g_sig.terminate = sig;
  g_sig.came = 1;
  start_grace();
}

// Raw again (when the terminal is ours) and the screen to be drawn again.
void take_terminal_back() {
  if (g_sig.raw_on && in_foreground()) tcsetattr(g_sig.fd, TCSANOW, &g_sig.raw);
  g_sig.resumed = 1;
  g_sig.came = 1;
}

void on_stop(int) {
  g_sig.continued = 0;
  write_leave_sequence();
  if (g_sig.raw_on) tcsetattr(g_sig.fd, TCSANOW, &g_sig.saved);
  raise_as_default(SIGTSTP);
  // Here again after SIGCONT, or at once when no stop took place.
  struct sigaction again {};
  again.sa_handler = on_stop;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &again, nullptr);
  // A stop always ends with a SIGCONT, served on the way back here.  None
  // came when the system discarded the stop, as it does when no shell with
  // job control watches over our process group; a SIGCONT sent from
  // outside while this ran is no help either, as the stop cancels it.  The
  // program runs on, in the user's modes and off its screen: it takes both
  // back itself.
  if (!g_sig.continued) take_terminal_back();
}

void on_continue(int) {
  g_sig.continued = 1;
  take_terminal_back();
}

void at_exit() {
  restore_modes();
  g_sig.raw_on = 0;
  if (g_sig.terminate) {
    stop_grace();
    die_of(g_sig.terminate);
  }
}

void set_handler(int sig, void (*fn)(int), int flags, bool keep_ignored) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (keep_ignored && old.sa_handler == SIG_IGN) return;  // nohup and friends
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

void set_ending_handler(int sig) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;  // nohup and friends
  struct sigaction sa {};
  sa.sa_sigaction = on_terminate;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO;
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void install_signal_handlers() {
  if (g_sig.installed) return;
  g_sig.installed = 1;
  set_handler(SIGINT, on_interrupt, SA_RESTART, false);
  set_handler(SIGTSTP, on_stop, SA_RESTART, true);
  set_handler(SIGCONT, on_continue, SA_RESTART, false);
  set_handler(SIGWINCH, on_resize, SA_RESTART, false);
  for (int sig :
       {SIGTERM, SIGHUP, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPWR})
    set_ending_handler(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) set_ending_handler(sig);
  sigevent ev{};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = SIGALRM;
  if (timer_create(CLOCK_MONOTONIC, &ev, &g_grace_timer) == 0) g_have_timer = 1;
  // Faults of the program itself: the modes back, then the usual end.
  for (int sig : {SIGQUIT, SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGSYS})
    set_handler(sig, on_deadly, SA_RESETHAND | SA_NODEFER, true);
  std::atexit(at_exit);
}

bool tty_enter_raw(int fd) {
  if (g_sig.raw_on) return true;
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) return false;
  termios raw = saved;
  // No echo, key by key, Ctrl-C and Ctrl-Z as bytes, no flow control;
  // output processing stays so that a line end still starts a new line.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g_sig.fd = fd;
  g_sig.saved = saved;
  g_sig.raw = raw;
  if (tcsetattr(fd, TCSANOW, &raw) != 0) return false;
  g_sig.raw_on = 1;
  return true;
}

void tty_leave_raw() {
  if (!g_sig.raw_on) return;
  if (in_background()) {
    // Put back at the stop; the shell has the terminal now.
    g_sig.raw_on = 0;
    return;
  }
  tcsetattr(g_sig.fd, TCSANOW, &g_sig.saved);
  g_sig.raw_on = 0;
}

bool take_interrupt() {
  if (!g_sig.interrupted) return false;
  g_sig.interrupted = 0;
  return true;
}

bool terminate_requested() { return g_sig.terminate != 0; }

bool take_resumed() {
  if (!g_sig.resumed) return false;
  g_sig.resumed = 0;
  return true;
}

bool take_resized() {
  if (!g_sig.resized) return false;
  g_sig.resized = 0;
  return true;
}

bool signals_pending() {
  if (!g_sig.came) return false;
  // Cleared before the flags are read: a signal that comes meanwhile sets
  // it again after its own flag.
  g_sig.came = 0;
  if ((g_sig.interrupted | g_sig.resumed | g_sig.resized | g_sig.terminate) == 0) return false;
  g_sig.came = 1;
  return true;
}

void tty_set_leave_sequence(int fd, const char* seq) {
  g_sig.leave = nullptr;
  g_sig.leave_fd = fd;
  g_sig.leave = seq;
}

void suspend_self() {
  struct sigaction cur {};
  sigaction(SIGTSTP, nullptr, &cur);
  if (cur.sa_handler == SIG_IGN) return;  // no job control: nothing to stop for
  raise(SIGTSTP);
}

}  // namespace con
