// A small program on the real console for the pseudo-terminal tests: it
// draws at fixed places, shows each key's code and treats Ctrl-C the way
// the translator does.
//
//   console_demo [busy | con]
//
// Waits for keys (or, with "busy", polls for them as a running translation
// does; with "con", the text would come from standard input, so the keys
// come from the controlling terminal).  "q" ends with status 3 through exit(); Escape once the keys
// are exhausted ends with status 4.
#include <cstdlib>
#include <cstring>

#include "console/make_console.h"

namespace {

void draw_box(con::Console& c, int left, int top, int right, int bottom) {
  c.window(left, top, right, bottom);
  c.clrscr();
  c.window(1, 1, 80, 25);
  c.gotoxy(left, top);
  c.putch(218);
  for (int x = left + 1; x < right; ++x) c.putch(196);
  c.putch(191);
  for (int y = top + 1; y < bottom; ++y) {
    c.gotoxy(left, y);
    c.putch(179);
    c.gotoxy(right, y);
    c.putch(179);
  }
  c.gotoxy(left, bottom);
  c.putch(192);
  for (int x = left + 1; x < right; ++x) c.putch(196);
  c.putch(217);
}

void prompt(con::Console& c) {
  c.gotoxy(1, 20);
  c.cputs("key? ");
  c.clreol();
}

}  // namespace

int main(int argc, char** argv) {
  const bool busy = argc > 1 && std::strcmp(argv[1], "busy") == 0;
  const bool text_on_stdin = argc > 1 && std::strcmp(argv[1], "con") == 0;
  auto console = con::make_console(text_on_stdin);
  con::Console& c = *console;
  int breaks = 0;
  c.set_break_handler([&] {
    int x = c.wherex(), y = c.wherey();
    c.gotoxy(1, 1);
    c.clreol();
    c.cprintf("\a*  break %d  *", ++breaks);
    c.gotoxy(x, y);
  });
  c.clrscr();
  c.gotoxy(10, 5);
  c.cputs("at 10,5");
  draw_box(c, 20, 8, 30, 12);
  c.gotoxy(22, 10);
  c.cputs("inside");
  prompt(c);
  long polls = 0;
  for (;;) {
    uint16_t key;
    if (busy) {
      if (c.peekkey() == 0) {
        if (c.keys_exhausted()) return 4;
        ++polls;
        c.gotoxy(1, 23);
        c.cprintf("working %ld", polls / 1000);
        prompt(c);
        continue;
      }
      key = c.bioskey(0);
    } else {
      key = c.readkey();
    }
    c.gotoxy(1, 21);
    c.cprintf("key %04X", key);
    c.clreol();
    prompt(c);
    if (key == con::kKeyEscape && c.keys_exhausted()) return 4;
    if ((key & 0xFF) == 'q') std::exit(3);
  }
}
