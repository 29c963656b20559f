#include "console/screen_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace con {
namespace {

void put(ScreenGrid& g, const std::string& s) {
  for (unsigned char c : s) g.put(c);
}

std::string row(const ScreenGrid& g, int y) {
  std::string r;
  for (int x = 1; x <= ScreenGrid::kCols; ++x) r.push_back(static_cast<char>(g.at(x, y) & 0xFF));
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

// The text moves up as a terminal's does when lines go into its
// scrollback; the cursor goes with it, never above the first row.
TEST(ScreenGrid, ShiftUpMovesTextAndCursor) {
  ScreenGrid g;
  g.gotoxy(1, 3);
  put(g, "three\nfour");
  g.gotoxy(1, 25);
  put(g, "last");
  EXPECT_EQ(g.last_text_row(), 25);
  g.shift_up(2);
  EXPECT_EQ(row(g, 1), "three");
  EXPECT_EQ(row(g, 2), "four");
  EXPECT_EQ(row(g, 23), "last");
  EXPECT_TRUE(g.row_blank(24));
  EXPECT_TRUE(g.row_blank(25));
  EXPECT_EQ(g.abs_x(), 5);
  EXPECT_EQ(g.abs_y(), 23);
  g.shift_up(30);
  EXPECT_EQ(g.last_text_row(), 0);
  EXPECT_EQ(g.abs_y(), 1);
}

TEST(ScreenGrid, SetCursorIsAbsoluteAndIgnoresPlacesOffTheScreen) {
  ScreenGrid g;
  g.set_window(10, 10, 20, 20);
  g.set_cursor(3, 4);
  EXPECT_EQ(g.abs_x(), 3);
  EXPECT_EQ(g.abs_y(), 4);
  g.set_cursor(81, 4);
  g.set_cursor(3, 0);
  EXPECT_EQ(g.abs_x(), 3);
  EXPECT_EQ(g.abs_y(), 4);
}

}  // namespace
}  // namespace con
