// The consoles of a real run: the terminal console (escape sequences on a
// terminal) and the plain console (texts only, for output that is not a
// terminal).  Both keep the 80x25 screen as a grid, so that wherex/wherey
// are always known, and share the keyboard handling: look-ahead for
// peekkey, breaks, suspend, and Escape once there are no keys.
#pragma once
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/screen_grid.h"

namespace con {

// How bytes above 127 are shown: the six box-drawing characters of code
// page 437 as Unicode on a UTF-8 terminal, as "+", "-" and "|" elsewhere.
struct Charset {
  bool utf8 = false;
};
Charset locale_charset();
// Appends the terminal form of code page 437 byte c; false when c has none
// of its own (the caller then shows the byte as it is or a stand-in).
bool box_glyph(unsigned char c, const Charset& cs, std::string* out);

class StreamConsole : public Console {
 public:
  // kb may be null: no keyboard at all.  With `keys_only_at_waits` the
  // terminal also carries the text being translated: polls leave it alone
  // and raw mode is on only while a key is awaited.
  StreamConsole(int out_fd, std::unique_ptr<Keyboard> kb, Charset cs, bool keys_only_at_waits);
  ~StreamConsole() override;

  uint16_t peekkey() override;
  uint16_t readkey() override;
  bool keys_exhausted() override;
  int wherex() override { return grid_.wherex(); }
  int wherey() override { return grid_.wherey(); }

 protected:
  // Writes out_ to the output; called at the end of every operation, so
  // that nothing is lost when the program exits from anywhere.
  void emit();
  // Signals noticed since the last look: a break, a resume.
  void service_signals();
  virtual void on_resume() {}
  // Takes all waiting events from the keyboard without blocking.
  void pump();
  void handle(uint32_t ev);

  int out_fd_;
  std::unique_ptr<Keyboard> kb_;
  Charset cs_;
  bool keys_only_at_waits_;
  ScreenGrid grid_;
  std::string out_;
  std::deque<uint16_t> ahead_;
  static constexpr std::size_t kKeysAhead = 16;
  static constexpr std::chrono::milliseconds kTerminalPollInterval{10};
  bool polled_ = false;
  std::chrono::steady_clock::time_point last_poll_{};
};

class TerminalConsole : public StreamConsole {
 public:
  using StreamConsole::StreamConsole;
  void clrscr() override;
  void gotoxy(int x, int y) override;
  void clreol() override;
  void window(int left, int top, int right, int bottom) override;
  void write(const char* s, int n) override;
  void flush() override;

 protected:
  void on_resume() override;

 private:
  void move_to(int x, int y);  // absolute; nothing when already there
  void sync_cursor() { move_to(grid_.abs_x(), grid_.abs_y()); }
  void put_cell(uint32_t cell);
  void repaint(int left, int top, int right, int bottom);
  void emit_scroll();
  int tx_ = 0, ty_ = 0;  // where the terminal's cursor is; 0 = not known
};

class PlainConsole : public StreamConsole {
 public:
  using StreamConsole::StreamConsole;
  void clrscr() override;
  void gotoxy(int x, int y) override;
  void clreol() override;
  void window(int left, int top, int right, int bottom) override;
  void write(const char* s, int n) override;
  void flush() override { emit(); }

 private:
  void end_open_line();
  bool line_open_ = false;
};

}  // namespace con
