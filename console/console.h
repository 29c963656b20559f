// The text screen and keyboard of an 80x25 PC console, behind one small
// interface.  Three implementations: the real terminal, a plain one for
// output that is not a terminal (texts only, in order, no escape sequences),
// and an in-memory screen with a scripted key queue for tests.
//
// Positions are (column, row) counted from 1.  Output goes to the cursor; a
// line end moves to column 1 of the next row (scrolling at the bottom of the
// window), the bell character 7 rings and does not move the cursor.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>

#include "console/keys.h"
#include "console/tty_modes.h"

namespace con {

class Console {
 public:
  virtual ~Console() = default;

  // --- screen ---
  virtual void clrscr() = 0;              // clear the window, cursor to its top left
  virtual void gotoxy(int x, int y) = 0;  // within the window
  virtual int wherex() = 0;
  virtual int wherey() = 0;
  virtual void clreol() = 0;  // clear from the cursor to the end of the row
  virtual void window(int left, int top, int right, int bottom) = 0;
  virtual void write(const char* s, int n) = 0;  // text at the cursor (bytes; 7 = bell)
  virtual void flush() = 0;                      // make the output visible

  // --- keyboard (BIOS service) ---
  // The waiting key's 16-bit code without removing it, or 0 when none waits.
  // Never blocks.  With no keyboard, or no keys left, returns 0.
  virtual uint16_t peekkey() = 0;
  // Removes and returns the next key, waiting for one.  With no keyboard, or
  // no keys left, returns Escape (0x011B) at once.
  virtual uint16_t readkey() = 0;
  // True once the key source is exhausted (scripted keys ran out, or there is
  // no keyboard at all): every further wait returns Escape at once.
  virtual bool keys_exhausted() = 0;
  // Looks through every waiting key, oldest first, for one that `match`
  // accepts, and removes that one key alone; the others stay waiting in
  // their order.  False when none matches.  Never blocks.
  virtual bool takewaiting(bool (*match)(uint16_t key));
  // True when takewaiting is sure to find nothing: no key waits, none can
  // have come, and no signal waits to be served.  A cheap look, for a
  // caller that asks between every two lines; false when it cannot tell.
  bool keys_quiet() { return keys_idle_ ? !signals_pending() : look_quiet(); }
  // Like readkey, but a change of the screen's size ends the wait with 0,
  // so that a caller that drew for one size can look again.
  virtual uint16_t readkey_or_resize() { return readkey(); }

  // True once a signal (SIGTERM, SIGHUP) has asked the program to end:
  // every key wait then answers Escape.  The program stops its work, keeps
  // no half-made file, claims nothing finished, and ends by that signal.
  virtual bool stop_requested();
  // False when the keys come from a script (a file or a pipe on standard
  // input) rather than from someone at a keyboard: a question that gets
  // only wrong answers from a script would otherwise ask for ever.
  virtual bool keys_from_terminal() { return true; }

  // --- messages and the screen's kind ---
  // A text that reports an error or a warning.  On a screen it stands where
  // the program puts it, as any text does; output that is no screen (a
  // file, a pipe) gets it on the error output instead.
  virtual void message(const char* s, int n) { write(s, n); }
  void cmessage(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // The system's error report for a file ("<name>: <reason>\n"), which
  // belongs on the error output; a console that shares its terminal with
  // the error output keeps its picture of the screen right.
  virtual void error_report(const std::string& line);
  // False when texts cannot be placed on a screen but only come out in
  // order (the plain console): boxes and field redraws mean nothing there.
  virtual bool addressable() const { return true; }
  // The size of the terminal shown on (80x25 where there is none).
  virtual void screen_size(int* cols, int* rows) {
    *cols = 80;
    *rows = 25;
  }

  // Ctrl-C / Ctrl-Break: the handler is called (never from a signal
  // handler) when a break is noticed at a key wait or a keyboard poll; a
  // break is not a key, so a wait goes on afterwards.
  void set_break_handler(std::function<void()> h) { break_handler_ = std::move(h); }

  // --- helpers built on the above ---
  void putch(int c) {
    char ch = static_cast<char>(c);
    write(&ch, 1);
  }
  void cputs(const char* s);
  void cprintf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void vcprintf(const char* fmt, va_list ap);
  void bell() { putch(7); }
  // A key read without echo: its character, or 0 and on the next call the
  // scan code of an extended key.
  int getch();
  // bioskey(1) / bioskey(0) of the BIOS service.
  uint16_t bioskey(int cmd) { return cmd == 0 ? readkey() : peekkey(); }

 protected:
  // The look behind keys_quiet.  A console that finds that no key can come
  // before it next reads the keyboard may set keys_idle_, which then
  // answers alone (with the signals) until something that may bring a key
  // clears it.
  virtual bool look_quiet() { return false; }
  bool keys_idle_ = false;

  void notify_break() {
    if (break_handler_) break_handler_();
  }

 private:
  std::function<void()> break_handler_;
  int pending_scan_ = -1;  // second half of an extended key for getch()
};

}  // namespace con
