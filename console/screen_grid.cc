/*
 * Keeps a text screen in memory, where each character written acts at the cursor and returns what
 * it did. Cursor and window edges are absolute and 1-based, so cell indexes subtract one; gotoxy
 * alone takes window-relative places. Wrapping and scrolling follow the window's edges, while
 * shift_up and set_cursor disregard them.
 */
#include "console/screen_grid.h"

namespace con {

void ScreenGrid::clear_all() {
  for (auto& row : cells_)
    for (auto& c : row) c = ' ';
}

void ScreenGrid::clear_window() {
  for (int y = wt_; y <= wb_; ++y)
    for (int x = wl_; x <= wr_; ++x) cells_[y - 1][x - 1] = ' ';
  cx_ = wl_;
  cy_ = wt_;
}

void ScreenGrid::clear_eol() {
  for (int x = cx_; x <= wr_; ++x) cells_[cy_ - 1][x - 1] = ' ';
}

bool ScreenGrid::gotoxy(int x, int y) {
  // As on the PC console, a position outside the window is ignored.
  if (x < 1 || y < 1 || x > wr_ - wl_ + 1 || y > wb_ - wt_ + 1) return false;
  // With a window over columns 10 to 20, x = 11 gives column 20 and x = 12 was refused above.
  cx_ = wl_ + x - 1;
  cy_ = wt_ + y - 1;
  return true;
}

bool ScreenGrid::set_window(int l, int t, int r, int b) {
  if (l < 1 || t < 1 || r > kCols || b > kRows || l > r || t > b) return false;
  wl_ = l;
  wt_ = t;
  wr_ = r;
  wb_ = b;
  cx_ = wl_;
  cy_ = wt_;
  return true;
}

void ScreenGrid::scroll_window() {
  for (int y = wt_; y < wb_; ++y)
    for (int x = wl_; x <= wr_; ++x) cells_[y - 1][x - 1] = cells_[y][x - 1];
  for (int x = wl_; x <= wr_; ++x) cells_[wb_ - 1][x - 1] = ' ';
}

void ScreenGrid::shift_up(int n) {
  if (n <= 0) return;
  // Going top down, each row is read before it is overwritten.
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kCols; ++x)
      cells_[y - 1][x - 1] = y + n <= kRows ? cells_[y + n - 1][x - 1] : ' ';
  cy_ = cy_ - n < 1 ? 1 : cy_ - n;
}

void ScreenGrid::set_cursor(int x, int y) {
  if (x < 1 || x > kCols || y < 1 || y > kRows) return;
  cx_ = x;
  cy_ = y;
}

bool ScreenGrid::row_blank(int y) const {
  for (int x = 1; x <= kCols; ++x)
    if (cells_[y - 1][x - 1] != ' ') return false;
  return true;
}

int ScreenGrid::last_text_row() const {
  for (int y = kRows; y >= 1; --y)
    if (!row_blank(y)) return y;
  return 0;
}

// A cursor that set_cursor left below the window also scrolls it and keeps its row.
void ScreenGrid::line_feed() {
  cx_ = wl_;
  if (cy_ >= wb_)
    scroll_window();
  else
    ++cy_;
}

ScreenGrid::Effect ScreenGrid::put(uint32_t c) {
  Effect e;
  switch (c) {
    case 7: e.bell = true; return e;
    case '\n':
      // Tested before line_feed, which can leave the cursor on the bottom row without having
      // scrolled.
      e.scrolled = cy_ >= wb_;
      line_feed();
      return e;
    case '\r': cx_ = wl_; return e;
    case '\b':
      if (cx_ > wl_) --cx_;
      return e;
    default: break;
  }
  cells_[cy_ - 1][cx_ - 1] = c;
  e.printed = true;
  e.px = cx_;
  e.py = cy_;
  // The wrap comes at once: a character in the window's last cell already scrolls, so px and py
  // name its place before that.
  if (++cx_ > wr_) {
    e.scrolled = cy_ >= wb_;
    line_feed();
  }
  return e;
}

}  // namespace con
