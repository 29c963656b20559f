#include "editor/widgets.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "console/keys.h"

namespace zancfg {

Key getkey(Editor& e) {
  Key k;
  if (e.keys_gone || e.con.keys_exhausted()) {
    e.keys_gone = true;
    k.ch = 27;
    return k;
  }
  e.con.flush();
  // A key already waiting is a real one.  Otherwise the wait itself may find
  // the end of a scripted keyboard, and the Escape it then answers with is
  // no key.
  const bool waiting = e.con.peekkey() != 0;
  uint16_t code = e.con.readkey();
  if (!waiting && code == con::kKeyEscape && e.con.keys_exhausted()) e.keys_gone = true;
  k.ch = code & 0xFF;
  if (k.ch == 0) k.scan = code >> 8;
  return k;
}

void dobeep(Editor& e) { e.con.putch(7); }

void center(Editor& e, const char* string) {
  e.con.gotoxy(1, e.con.wherey());
  int n = (80 - static_cast<int>(std::strlen(string))) / 2;
  for (int i = 0; i < n; ++i) e.con.putch(' ');
  e.con.cputs(string);
  e.con.putch('\n');
}

void say(Editor& e, int x, int y, const char* msg) {
  e.con.gotoxy(x, y);
  e.con.cputs(msg);
  e.con.putch('\n');
}

void drawbox(Editor& e, int left, int top, int right, int bottom) {
  // Output that only comes in order (a pipe, a screen reader's terminal)
  // would get a frame as rows of line characters around the items: none.
  if (!e.con.addressable()) return;
  const int ox = e.con.wherex(), oy = e.con.wherey();
  e.con.window(left, top, right, bottom);
  e.con.clrscr();
  e.con.window(1, 1, 80, 25);
  auto put = [&](int x, int y, int c) {
    e.con.gotoxy(x, y);
    e.con.putch(c);
  };
  // Drawn row by row, left to right, so that output that is not a screen
  // (and a reader that follows the text) gets each edge as one line.
  auto edge = [&](int y, int first, int last) {
    put(left, y, first);
    for (int x = left + 1; x < right; ++x) e.con.putch(196);
    put(right, y, last);
  };
  edge(top, 218, 191);
  for (int y = top + 1; y < bottom; ++y) {
    put(left, y, 179);
    put(right, y, 179);
  }
  edge(bottom, 192, 217);
  e.con.gotoxy(ox, oy);
}

namespace {

// The line editor's state for one call.  On a console that cannot place
// texts (the plain console) the field is not drawn as it is edited: only
// what Enter takes is written, so that a reader hears the value taken and
// not a mix of the old digits and the typed ones.
struct Field {
  Editor& e;
  char text[81];
  int len;
  int pos;      // cursor index within the text, 0..len
  int base;     // first screen column of the field
  int y;        // its row
  int cap;      // most characters the field holds
  bool i_mode;  // insert (true) or overwrite
  bool draw;    // the field is shown on a screen

  void place() {
    if (draw) e.con.gotoxy(base + pos, y);
  }
  void show(int at, char c) {
    if (!draw) return;
    e.con.gotoxy(base + at, y);
    e.con.putch(static_cast<unsigned char>(c));
  }
  // Shows text[from..len) from its place in the field, then blanks the
  // place the old last character stood on when the text got shorter.
  void redraw_from(int from, int old_len) {
    if (!draw) return;
    e.con.gotoxy(base + from, y);
    if (len > from) e.con.write(text + from, len - from);
    for (int i = len > from ? len : from; i < old_len; ++i) e.con.putch(' ');
  }
  void blank(int from, int to) {  // field places [from, to)
    if (!draw) return;
    e.con.gotoxy(base + from, y);
    for (int i = from; i < to; ++i) e.con.putch(' ');
  }
  void remove(int at, int n) {
    std::memmove(text + at, text + at + n, static_cast<std::size_t>(len - at - n + 1));
    len -= n;
  }
  void enter(char c) {
    if (len == cap && (i_mode || pos == len)) {
      dobeep(e);
      return;
    }
    if (!i_mode) {
      text[pos] = c;
      if (pos == len) text[++len] = '\0';
      show(pos, c);
      ++pos;
      return;
    }
    for (int i = len; i > pos; --i) {
      text[i] = text[i - 1];
      show(i, text[i]);
    }
    text[pos] = c;
    text[++len] = '\0';
    show(pos, c);
    ++pos;
  }
};

// lget's loop.  With escape_leaves, Escape ends the edit at once and *left
// is set, `data` unchanged; otherwise Escape empties the field.
int editline(Editor& e, char* data, int maxlen, bool escape_leaves, bool* left) {
  Field f{e,
          {},
          0,
          0,
          e.con.wherex(),
          e.con.wherey(),
          maxlen > 80 ? 80 : maxlen,
          false,
          e.con.addressable()};
  if (left) *left = false;
  if (maxlen < 1) return -1;
  const std::size_t given = std::strlen(data);
  if (given > static_cast<std::size_t>(f.cap)) return -1;
  f.len = static_cast<int>(given);
  std::memcpy(f.text, data, given + 1);
  if (f.len > 0) {
    e.con.cputs(f.text);
    f.place();
  }
  for (;;) {
    Key k = getkey(e);
    if (e.keys_gone) return -1;
    if (k.extended()) {
      switch (k.scan) {
        case con::kScanHome: f.pos = 0; break;
        case con::kScanEnd: f.pos = f.len; break;
        case con::kScanLeft:
          if (f.pos > 0) --f.pos;
          break;
        case con::kScanRight:
          if (f.pos < f.len) ++f.pos;
          break;
        case con::kScanInsert: f.i_mode = !f.i_mode; break;
        case con::kScanDelete:
          if (f.pos < f.len) {
            const int old = f.len;
            f.remove(f.pos, 1);
            f.redraw_from(f.pos, old);
          }
          break;
        case con::kScanCtrlEnd:
          f.blank(f.pos, f.cap);
          f.len = f.pos;
          f.text[f.len] = '\0';
          break;
        case con::kScanCtrlHome:
          f.blank(0, f.cap);
          f.remove(0, f.pos);
          f.pos = 0;
          f.redraw_from(0, 0);
          break;
        default: break;  // other extended keys do nothing here
      }
      f.place();
      continue;
    }
    switch (k.ch) {
      case 13:
        std::memcpy(data, f.text, static_cast<std::size_t>(f.len) + 1);
        if (!f.draw) e.con.putch('\n');
        return f.len;
      case 27:
        if (escape_leaves) {
          if (left) *left = true;
          if (!f.draw) e.con.putch('\n');
          return -1;
        }
        f.blank(0, f.cap);
        f.len = f.pos = 0;
        f.text[0] = '\0';
        break;
      case 8:
        if (f.pos > 0) {
          const int old = f.len;
          --f.pos;
          f.remove(f.pos, 1);
          f.redraw_from(f.pos, old);
        }
        break;
      default:
        // A Tab or another control character would be saved into the file
        // as a byte no one sees on the screen: refused.
        if (k.ch < 32 || k.ch == 127) {
          dobeep(e);
          break;
        }
        f.enter(static_cast<char>(k.ch));
        break;
    }
    f.place();
  }
}

}  // namespace

int lget(Editor& e, char* data, int maxlen) {
  const int n = editline(e, data, maxlen, false, nullptr);
  // Without a field on a screen, the text taken is said on a line of its own.
  if (n >= 0 && !e.con.addressable()) {
    e.con.cputs(data);
    e.con.putch('\n');
  }
  return n;
}

int16_t numbervalue(const char* p) {
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint16_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

void getnumber(Editor& e, const char* prompt, int16_t* value) {
  const int ox = e.con.wherex(), oy = e.con.wherey();
  char text[81];
  std::snprintf(text, sizeof text, "%d", *value);
  e.con.gotoxy(1, 24);
  e.con.cprintf("%s: enter new value  ", prompt);
  // The menu's own prompt may still stand further along the row; left
  // there it would read as part of the number.
  e.con.clreol();
  const int fx = e.con.wherex(), fy = e.con.wherey();
  for (;;) {
    bool left = false;
    editline(e, text, 10, true, &left);
    if (e.keys_gone) return;
    // Escape, or a field left empty, keeps the old value: an empty field is
    // no number, and taking it as 0 would turn off what the value governs
    // (0 lines on a page is no pagination).
    const bool empty = std::strspn(text, " ") == std::strlen(text);
    if (left || empty) break;
    // Nor are letters alone a number: taken as 0 they would do the same
    // harm, so they are refused as a negative value is.
    const bool digits = std::strpbrk(text, "0123456789") != nullptr;
    const int16_t n = numbervalue(text);
    if (digits && n >= 0) {
      *value = n;
      // Without a field on a screen, the value taken is said on its own
      // line, not mixed with the digits typed over.
      if (!e.con.addressable()) e.con.cprintf("%d\n", n);
      break;
    }
    // Refused: the bell, and the same field again with the refused text in
    // it, so that the prompt line never creeps to the right.
    dobeep(e);
    if (e.con.addressable()) {
      e.con.gotoxy(fx, fy);
      for (int i = 0; i < 10; ++i) e.con.putch(' ');
      e.con.gotoxy(fx, fy);
    }
  }
  e.con.gotoxy(1, 24);
  e.con.clreol();
  e.con.gotoxy(ox, oy);
}

void getonoff(Editor& e, const char* msg, int16_t* value) {
  const int ox = e.con.wherex(), oy = e.con.wherey();
  e.con.gotoxy(1, 24);
  e.con.cprintf("%s 1=off,  2=on, & <esc> = no change: selection? ", msg);
  for (;;) {
    Key k = getkey(e);
    if (e.keys_gone) return;
    if (k.extended()) {
      dobeep(e);
      continue;
    }
    if (k.is('1')) {
      *value = 0;
      break;
    }
    if (k.is('2')) {
      *value = 1;
      break;
    }
    if (k.is(27)) break;
  }
  e.con.gotoxy(ox, oy);
}

}  // namespace zancfg
