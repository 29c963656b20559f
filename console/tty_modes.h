// The terminal's modes and the signals that must put them back.  A raw
// keyboard reads keys one by one without echo and with Ctrl-C as a byte; the
// modes the user had come back on every way out: normal end, exit() from
// anywhere, SIGTERM, SIGHUP and the other deadly signals, and a suspend
// (raw again after the resume).  SIGTERM and SIGHUP first let the program
// finish in order: see terminate_requested().
#pragma once

namespace con {

// Installs the handlers once per process: SIGINT becomes a pending break,
// SIGTSTP/SIGCONT suspend and resume with the modes swapped (a stop that
// the system discards is a resume at once), SIGTERM and
// SIGHUP become a pending end (the program ends by that signal at its exit,
// or after a grace of two seconds if it reaches no key poll), the other
// deadly signals restore the modes and then take their usual course.
void install_signal_handlers();

// Raw keyboard on the terminal fd (remembering its modes), and back.
bool tty_enter_raw(int fd);
void tty_leave_raw();

// A SIGINT (or a terminal BREAK) arrived since the last call.
bool take_interrupt();
// A SIGTERM or SIGHUP arrived: the consoles answer every key poll and wait
// with Escape and count as out of keys, so that the program stops as at
// Escape, flushing and closing its output on the way.
bool terminate_requested();
// The program was resumed after a stop since the last call.
bool take_resumed();
// Suspends the program as Ctrl-Z would with signals on.
void suspend_self();

// The terminal changed its size since the last call (SIGWINCH).
bool take_resized();
// Whether anything above waits to be taken (or an end was asked for): a
// console that answers no, and has no key waiting, has nothing to do.
bool signals_pending();
// Bytes that give the user's screen back (leaving the alternate screen),
// written to fd wherever the modes are put back: at a stop and at a deadly
// signal.  The text must live to the end of the program; nullptr: none.
void tty_set_leave_sequence(int fd, const char* seq);

}  // namespace con
