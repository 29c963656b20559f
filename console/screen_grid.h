// The 80x25 text screen as the PC console keeps it: cells, the cursor and
// the text window.  The in-memory console is this grid; the terminal
// console keeps one as its picture of what the terminal shows, so that it
// can track the cursor itself and repaint after a suspend.
#pragma once
#include <cstdint>

namespace con {

class ScreenGrid {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;
  // Cell values 0..255 are the bytes written (code page 437).  A character
  // that a terminal console received as one UTF-8 sequence is stored as its
  // code point with kUnicode set.
  static constexpr uint32_t kUnicode = 0x1000000;

  ScreenGrid() { clear_all(); }

  // What one put() did, so that a terminal can follow it.
  struct Effect {
    bool bell = false;
    bool printed = false;   // a cell was set at (px, py)
    bool scrolled = false;  // the window scrolled up by one row
    int px = 0, py = 0;
  };

  void clear_all();
  void clear_window();                          // blanks, cursor to the window's top left
  void clear_eol();                             // cursor to the window's right edge
  bool gotoxy(int x, int y);                    // window-relative; false (ignored) outside
  bool set_window(int l, int t, int r, int b);  // false (ignored) when invalid
  Effect put(uint32_t c);
  void scroll_window();
  // The whole screen moves up by n rows, as a terminal's does when lines go
  // into its scrollback; the cursor moves with the text (not above row 1).
  void shift_up(int n);
  // Puts the cursor at an absolute place, whatever the window.
  void set_cursor(int x, int y);
  bool row_blank(int y) const;  // absolute, 1-based
  int last_text_row() const;    // 0 when the screen is blank

  int wherex() const { return cx_ - wl_ + 1; }
  int wherey() const { return cy_ - wt_ + 1; }
  int abs_x() const { return cx_; }  // absolute screen column
  int abs_y() const { return cy_; }
  int win_left() const { return wl_; }
  int win_top() const { return wt_; }
  int win_right() const { return wr_; }
  int win_bottom() const { return wb_; }
  bool full_width() const { return wl_ == 1 && wr_ == kCols; }
  uint32_t at(int x, int y) const { return cells_[y - 1][x - 1]; }  // absolute, 1-based

 private:
  void line_feed();
  uint32_t cells_[kRows][kCols];
  int cx_ = 1, cy_ = 1;
  int wl_ = 1, wt_ = 1, wr_ = kCols, wb_ = kRows;
};

}  // namespace con
