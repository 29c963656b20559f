/*
 * Drives the memory console through its public calls and reads the result back from the grid, the
 * transcript, the bell count and the key queue. The screen cases cover wrapping, scrolling,
 * windows and raw bytes, with expected texts in screen coordinates even while a window is set. The
 * key cases cover breaks, peeking, an emptied queue and the scan codes that characters carry.
 */
#include "testing/memory_console.h"

#include <gtest/gtest.h>

#include <string>

namespace con {
namespace {

TEST(MemoryConsole, WritesAtTheCursorAndWrapsAtTheRightEdge) {
  MemoryConsole c;
  c.gotoxy(78, 3);
  // Columns 78 to 80 take "abc", so "d" wraps to column 1 of row 4 and leaves the cursor in column
  // 2.
  c.cputs("abcd");
  EXPECT_EQ(c.text_at(78, 3, 3), "abc");
  EXPECT_EQ(c.text_at(1, 4, 1), "d");
  EXPECT_EQ(c.wherex(), 2);
  EXPECT_EQ(c.wherey(), 4);
  c.cputs("\nnext\rN");
  EXPECT_EQ(c.row_trimmed(5), "Next");
  c.putch('\b');
  EXPECT_EQ(c.wherex(), 1) << "backspace stops at the window's left edge";
  c.gotoxy(81, 1);
  c.gotoxy(0, 0);
  EXPECT_EQ(c.wherex(), 1) << "a position off the screen is ignored";
  EXPECT_EQ(c.wherey(), 5);
}

TEST(MemoryConsole, BellsAreCountedNotShown) {
  MemoryConsole c;
  c.cprintf("\a*  control break is not functional:  *");
  EXPECT_EQ(c.bells, 1);
  EXPECT_EQ(c.row_trimmed(1), "*  control break is not functional:  *");
  EXPECT_EQ(c.transcript, "\a*  control break is not functional:  *");
}

TEST(MemoryConsole, LineEndOnTheLastRowScrolls) {
  MemoryConsole c;
  c.gotoxy(1, 1);
  c.cputs("top");
  c.gotoxy(1, 25);
  c.cputs("bottom\n");
  EXPECT_EQ(c.row_trimmed(24), "bottom");
  EXPECT_EQ(c.row_trimmed(25), "");
  EXPECT_EQ(c.row_trimmed(1), "");
  EXPECT_EQ(c.wherey(), 25);
  c.gotoxy(80, 25);
  // Filling column 80 of row 25 wraps below the screen, so everything moves up one row: the z to
  // row 24 and "bottom" from 24 to 23.
  c.putch('z');  // the last cell of the screen also scrolls
  EXPECT_EQ(c.cell(80, 24), 'z');
  EXPECT_EQ(c.row_trimmed(23), "bottom");
}

TEST(MemoryConsole, WindowClipsClearsAndScrollsItsOwnArea) {
  MemoryConsole c;
  for (int y = 1; y <= 25; ++y) {
    c.gotoxy(1, y);
    c.cputs(std::string(80, '.').c_str());
  }
  c.window(11, 6, 20, 8);
  EXPECT_EQ(c.wherex(), 1);
  EXPECT_EQ(c.wherey(), 1);
  c.clrscr();
  EXPECT_EQ(c.row(6), std::string(10, '.') + std::string(10, ' ') + std::string(60, '.'));
  c.gotoxy(3, 2);
  EXPECT_EQ(c.wherex(), 3);
  // From window column 3 only eight cells are left, so a to h fill them and "ijkl" starts the
  // window's last row, which is screen row 8.
  c.cputs("abcdefghijkl");  // wraps inside the window
  EXPECT_EQ(c.text_at(11, 7, 10), "  abcdefgh");
  EXPECT_EQ(c.text_at(11, 8, 5), "ijkl ");
  c.cputs("\n");  // from the window's last row: the window scrolls, not the screen
  EXPECT_EQ(c.text_at(11, 6, 10), "  abcdefgh");
  EXPECT_EQ(c.text_at(11, 7, 5), "ijkl ");
  EXPECT_EQ(c.text_at(11, 8, 10), std::string(10, ' '));
  EXPECT_EQ(c.text_at(1, 6, 10), std::string(10, '.'));
  c.gotoxy(2, 1);
  c.clreol();
  // Screen columns 10 to 21 are compared, one beyond the window on each side, to show that
  // clearing from window column 2 stops at the window's right edge.
  EXPECT_EQ(c.text_at(10, 6, 12), ". " + std::string(9, ' ') + ".");
  c.gotoxy(11, 1);
  EXPECT_EQ(c.wherex(), 2) << "outside the window: ignored";
  c.window(1, 1, 80, 25);
  c.window(5, 5, 4, 4);  // invalid: ignored
  c.gotoxy(80, 25);
  EXPECT_EQ(c.wherex(), 80);
}

TEST(MemoryConsole, HighBytesAreKeptRaw) {
  MemoryConsole c;
  const char box[] = {'\xda', '\xc4', '\xbf'};
  c.write(box, 3);
  EXPECT_EQ(c.cell(1, 1), 218);
  EXPECT_EQ(c.cell(2, 1), 196);
  EXPECT_EQ(c.cell(3, 1), 191);
}

TEST(MemoryConsole, FormattedOutputOfAnyLength) {
  MemoryConsole c;
  std::string longtext(300, 'q');
  c.cprintf("%ld%% %s", 35L, longtext.c_str());
  EXPECT_EQ(c.transcript, "35% " + longtext);
}

TEST(MemoryConsole, ScriptedKeysBreaksAndExhaustion) {
  MemoryConsole c;
  int breaks = 0;
  c.set_break_handler([&] { ++breaks; });
  c.type("o");
  c.press_break();
  c.press(extended(kScanDown));
  c.press_break();
  // The high byte 0x18 is the scan code of the O key and the low byte 0x6F is the character o.
  EXPECT_EQ(c.peekkey(), 0x186F);
  EXPECT_EQ(c.peekkey(), 0x186F) << "peeking leaves the key";
  EXPECT_EQ(c.getch(), 'o');
  // An extended key takes two getch calls, first 0 and then its scan code. The break queued before
  // it is spent on the way.
  EXPECT_EQ(c.getch(), 0);
  EXPECT_EQ(breaks, 1) << "a break is not a key: the wait went on";
  EXPECT_EQ(c.getch(), kScanDown);
  // The trailing break still counts as a queue entry, so the keys are not exhausted until the next
  // peek removes it.
  EXPECT_FALSE(c.keys_exhausted());
  EXPECT_EQ(c.peekkey(), 0);
  EXPECT_EQ(breaks, 2);
  EXPECT_TRUE(c.keys_exhausted());
  EXPECT_EQ(c.readkey(), kKeyEscape);
  EXPECT_EQ(c.bioskey(0), kKeyEscape);
  EXPECT_EQ(c.bioskey(1), 0);
}

TEST(Keys, CharactersCarryTheirKeysScanCode) {
  EXPECT_EQ(key_for_char('\r'), kKeyEnter);
  EXPECT_EQ(key_for_char('A'), 0x1E41);
  EXPECT_EQ(key_for_char('1'), 0x0231);
  EXPECT_EQ(key_for_char(' '), 0x3920);
  EXPECT_EQ(key_for_char(3), 0x2E03);  // Ctrl+C is the C key
  EXPECT_EQ(key_for_char(200), 200);
}

}  // namespace
}  // namespace con
