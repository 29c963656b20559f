// An 80x25 screen in memory with a scripted key queue, for tests: any text
// at any position, the cursor and the bells can be asserted without a
// terminal.
#pragma once
#include <deque>
#include <string>

#include "console/console.h"
#include "console/screen_grid.h"

namespace con {

class MemoryConsole : public Console {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;
  MemoryConsole();

  void clrscr() override;
  void gotoxy(int x, int y) override;
  int wherex() override;
  int wherey() override;
  void clreol() override;
  void window(int left, int top, int right, int bottom) override;
  void write(const char* s, int n) override;
  void flush() override {}
  uint16_t peekkey() override;
  uint16_t readkey() override;
  bool keys_exhausted() override { return stopped || keys.empty(); }
  bool keys_from_terminal() override { return !scripted; }
  bool stop_requested() override { return stopped; }
  // Every queued key counts as typed ahead.
  bool takewaiting(bool (*match)(uint16_t key)) override;

  // --- test side ---
  // Keys still to be read.  A value kBreak in the queue is a Ctrl-C: it calls
  // the break handler when reached and is not a key.
  static constexpr uint32_t kBreak = 0x10000;
  // A value kLater stands between keys typed ahead and keys typed only once
  // a wait has read the key before it: keyboard checks do not see past it.
  static constexpr uint32_t kLater = 0x10001;
  std::deque<uint32_t> keys;
  void type(const std::string& chars);  // queue characters as keys
  void press(uint16_t code) { keys.push_back(code); }
  void press_break() { keys.push_back(kBreak); }
  void later() { keys.push_back(kLater); }

  std::string row(int y) const;          // the 80 characters of row y (1-based)
  std::string row_trimmed(int y) const;  // without trailing blanks
  std::string text_at(int x, int y, int n) const;
  unsigned char cell(int x, int y) const;
  std::string screen() const;  // all rows, trimmed, joined by '\n'
  int bells = 0;
  // The keys stand for a script rather than a keyboard.
  bool scripted = false;
  // A signal asked the program to end: set by a test, or when the wait
  // counted by stop_at_wait (0 the first) begins.  From then on, as on a
  // terminal, every wait and every look at the keys gives Escape.
  bool stopped = false;
  int stop_at_wait = -1;
  int waits = 0;           // key waits begun so far
  std::string transcript;  // every byte written, in order

 private:
  // Takes kBreak entries off the front of the queue, calling the handler.
  void take_breaks();
  ScreenGrid grid_;
};

}  // namespace con
