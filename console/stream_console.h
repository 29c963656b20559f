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
#include "console/terminfo_keys.h"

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

// Shows text bytes that would act on a terminal (control characters other
// than the line end, DEL, C1 controls outside UTF-8) as visible escapes,
// "^[" and "<9B>", so that a file name or a configuration line cannot
// change what the terminal does.  The program's own bells are dealt with
// before.
void append_visible(std::string* out, const char* s, std::size_t n);

class StreamConsole : public Console {
 public:
  // kb may be null: no keyboard at all.  With `keys_only_at_waits` the
  // terminal also carries the text being translated: polls leave it alone
  // and raw mode is on only while a key is awaited.  An owned out_fd is
  // closed at the end.
  StreamConsole(int out_fd, bool owns_out, std::unique_ptr<Keyboard> kb, Charset cs,
                bool keys_only_at_waits);
  ~StreamConsole() override;

  uint16_t peekkey() override;
  uint16_t readkey() override;
  uint16_t readkey_or_resize() override;
  bool keys_exhausted() override;
  bool keys_from_terminal() override { return !kb_ || kb_->is_terminal(); }
  bool takewaiting(bool (*match)(uint16_t key)) override;
  int wherex() override { return grid_.wherex(); }
  int wherey() override { return grid_.wherey(); }

 protected:
  // Writes out_ to the output; called at the end of every operation, so
  // that nothing is lost when the program exits from anywhere.
  void emit();
  bool look_quiet() override;
  // Signals noticed since the last look: a break, a resume, a resize.
  void service_signals();
  virtual void on_resume() {}
  virtual void on_resize() {}
  // A key wait is about to give its key to the program.
  virtual void on_key_taken() {}
  // Takes all waiting events from the keyboard without blocking.
  void pump();
  void handle(uint32_t ev);
  uint16_t wait_key(bool stop_on_resize);

  int out_fd_;
  bool owns_out_;
  std::unique_ptr<Keyboard> kb_;
  Charset cs_;
  bool keys_only_at_waits_;
  ScreenGrid grid_;
  std::string out_;
  std::deque<uint16_t> ahead_;
  static constexpr std::size_t kKeysAhead = 16;   // a script's keys read ahead
  static constexpr std::size_t kKeysKept = 4096;  // a terminal's, at most
  static constexpr std::chrono::milliseconds kTerminalPollInterval{10};
  static constexpr int kSignalLookMs = 200;
  static constexpr unsigned kLooksPerClock = 8;
  unsigned looks_ = 0;  // keys_quiet's looks at a terminal
  bool polled_ = false;
  bool resized_ = false;  // a resize not yet told to a wait that stops for it
  std::chrono::steady_clock::time_point last_poll_{};
};

// Which screen a full-screen program draws on.
enum class ScreenKind {
  kMain,       // the terminal's own screen, after the user's output
  kAlternate,  // the terminal's alternate screen, given back at the end
};

class TerminalConsole : public StreamConsole {
 public:
  TerminalConsole(int out_fd, bool owns_out, std::unique_ptr<Keyboard> kb, Charset cs,
                  bool keys_only_at_waits, ScreenKind kind, TerminalCaps caps);
  ~TerminalConsole() override;
  void clrscr() override;
  void gotoxy(int x, int y) override;
  int wherex() override;
  int wherey() override;
  void clreol() override;
  void window(int left, int top, int right, int bottom) override;
  void write(const char* s, int n) override;
  void flush() override;
  void message(const char* s, int n) override;
  void error_report(const std::string& line) override;
  void screen_size(int* cols, int* rows) override;

 protected:
  void on_resume() override;
  void on_resize() override;
  void on_key_taken() override { unseen_.clear(); }

 private:
  // What the program's 80x25 screen is on the terminal.
  enum class Mode {
    kLine,       // the main screen, not cleared yet: the user's text above
    kOwned,      // the main screen, cleared once: all of it is the program's
    kAlternate,  // the alternate screen
  };
  // The first output: the terminal's size, where its cursor is, and the
  // alternate screen entered.
  void locate();
  void read_size();
  // Makes rows from `row` on free of text the program must not overwrite,
  // by moving the terminal's text up into its scrollback.
  void make_room(int row);
  void push_up(int n);
  // After a resume on the main screen: where the shell left the cursor.
  void resume_line_mode();
  // Leaves the cursor at the start of a line below every text shown.
  void fresh_line();
  bool visible_row(int y) const {
    return y - shift_ >= 1 && y - shift_ <= term_rows_ && y <= ScreenGrid::kRows;
  }
  bool visible_col(int x) const { return x <= term_cols_; }
  // Text written where the text in order stood: the order goes on after it.
  void note_flow(bool was_at_flow);

  void move_to(int x, int y);  // absolute; nothing when already there
  void sync_cursor() { move_to(grid_.abs_x(), grid_.abs_y()); }
  void put_cell(uint32_t cell);
  void repaint(int left, int top, int right, int bottom);
  void repaint_all();
  void emit_scroll();

  ScreenKind kind_;
  TerminalCaps caps_;
  Mode mode_ = Mode::kLine;
  bool located_ = false;
  bool stderr_here_ = false;  // the error output is this terminal
  int term_cols_ = ScreenGrid::kCols, term_rows_ = ScreenGrid::kRows;
  int shift_ = 0;  // rows of the 80x25 screen above the terminal's top
  int kept_ = 0;   // rows 1..kept_ hold text that goes up into the scrollback, never overwritten
  int flow_x_ = 1, flow_y_ = 1;  // where text written in order goes on (line mode)
  std::string unseen_;           // messages no key wait has shown the user yet
  std::string repeat_;           // those a clear took off the screen: shown again at the end
  int tx_ = 0, ty_ = 0;          // where the terminal's cursor is (screen cells); 0 = not known
};

class PlainConsole : public StreamConsole {
 public:
  PlainConsole(int out_fd, bool owns_out, std::unique_ptr<Keyboard> kb, Charset cs,
               bool keys_only_at_waits);
  ~PlainConsole() override;
  void clrscr() override;
  void gotoxy(int x, int y) override;
  void clreol() override;
  void window(int left, int top, int right, int bottom) override;
  void write(const char* s, int n) override;
  void flush() override { emit(); }
  void message(const char* s, int n) override;
  void error_report(const std::string& line) override;
  bool addressable() const override { return false; }

 private:
  void end_open_line();
  bool line_open_ = false;
  bool on_terminal_;  // the output is a terminal (one that cannot place texts)
};

}  // namespace con
