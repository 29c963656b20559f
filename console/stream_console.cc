#include "console/stream_console.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "console/tty_modes.h"

namespace con {

Charset locale_charset() {
  // Ask the user's locale without changing the program's own (the
  // translator's character tests rely on the "C" locale).
  std::string old = std::setlocale(LC_CTYPE, nullptr);
  Charset cs;
  if (std::setlocale(LC_CTYPE, "")) {
    const char* set = nl_langinfo(CODESET);
    cs.utf8 = set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, old.c_str());
  return cs;
}

bool box_glyph(unsigned char c, const Charset& cs, std::string* out) {
  struct Box {
    unsigned char cp437;
    const char* utf8;
    char ascii;
  };
  static constexpr Box kBox[] = {
      {218, "\u250C", '+'}, {191, "\u2510", '+'}, {192, "\u2514", '+'},
      {217, "\u2518", '+'}, {196, "\u2500", '-'}, {179, "\u2502", '|'},
  };
  for (const Box& b : kBox) {
    if (b.cp437 != c) continue;
    if (cs.utf8)
      *out += b.utf8;
    else
      out->push_back(b.ascii);
    return true;
  }
  return false;
}

StreamConsole::StreamConsole(int out_fd, std::unique_ptr<Keyboard> kb, Charset cs,
                             bool keys_only_at_waits)
    : out_fd_(out_fd), kb_(std::move(kb)), cs_(cs), keys_only_at_waits_(keys_only_at_waits) {}

StreamConsole::~StreamConsole() {
  emit();
  if (kb_ && kb_->is_terminal()) tty_leave_raw();
}

void StreamConsole::emit() {
  const char* p = out_.data();
  std::size_t left = out_.size();
  while (left > 0) {
    ssize_t n = ::write(out_fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // Someone made our output non-blocking: wait until it takes more.
      pollfd w{out_fd_, POLLOUT, 0};
      if (poll(&w, 1, 1000) >= 0) continue;
    }
    if (n <= 0) break;  // the screen is gone: nothing sensible to do about it
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  out_.clear();
}

void StreamConsole::service_signals() {
  if (take_resumed()) on_resume();
  if (take_interrupt()) notify_break();
}

void StreamConsole::handle(uint32_t ev) {
  if (ev == kEventBreak) {
    notify_break();
  } else if (ev == kEventSuspend) {
    flush();
    suspend_self();
    service_signals();
  } else {
    ahead_.push_back(static_cast<uint16_t>(ev));
  }
}

void StreamConsole::pump() {
  // A script that has run out has nothing more to give, on any line.
  if (!kb_ || keys_only_at_waits_ || kb_->exhausted()) return;
  // The translator looks at the keyboard after every line.  A terminal is
  // asked no more often than every few milliseconds, which no one typing
  // can tell, instead of once per line of a long text.  A scripted keyboard
  // is read every time, so that a script acts at the same line on every run.
  if (kb_->is_terminal()) {
    const auto now = std::chrono::steady_clock::now();
    if (polled_ && now - last_poll_ < kTerminalPollInterval) return;
    polled_ = true;
    last_poll_ = now;
  }
  // Like the BIOS keyboard buffer, only so many keys wait here; the rest
  // stay with the system until these are read.
  uint32_t ev;
  while (ahead_.size() < kKeysAhead && kb_->next_event(&ev, 0)) handle(ev);
}

uint16_t StreamConsole::peekkey() {
  service_signals();
  if (terminate_requested()) return kKeyEscape;
  pump();
  service_signals();
  return ahead_.empty() ? 0 : ahead_.front();
}

uint16_t StreamConsole::readkey() {
  // The prompt must be visible, with the cursor at its end, before the wait.
  flush();
  bool raw_here = keys_only_at_waits_ && kb_ && kb_->is_terminal() && tty_enter_raw(kb_->fd());
  uint16_t key = kKeyEscape;
  for (;;) {
    service_signals();
    if (terminate_requested()) break;
    if (!ahead_.empty()) {
      key = ahead_.front();
      ahead_.pop_front();
      break;
    }
    if (!kb_ || kb_->exhausted()) break;
    uint32_t ev;
    if (kb_->next_event(&ev, -1)) handle(ev);
  }
  if (raw_here) tty_leave_raw();
  return key;
}

bool StreamConsole::keys_exhausted() {
  if (terminate_requested()) return true;
  pump();
  return ahead_.empty() && (!kb_ || kb_->exhausted());
}

// ------------------------------------------------------------ terminal

void TerminalConsole::move_to(int x, int y) {
  if (x == tx_ && y == ty_) return;
  out_ += "\x1b[" + std::to_string(y) + ";" + std::to_string(x) + "H";
  tx_ = x;
  ty_ = y;
}

void TerminalConsole::put_cell(uint32_t cell) {
  if (cell & ScreenGrid::kUnicode) {
    // A UTF-8 character the program wrote as such (a file name, say).
    uint32_t cp = cell & ~ScreenGrid::kUnicode;
    if (cp < 0x800) {
      out_.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    } else if (cp < 0x10000) {
      out_.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out_.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    } else {
      out_.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out_.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out_.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    }
    out_.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return;
  }
  unsigned char c = static_cast<unsigned char>(cell);
  if (c >= 32 && c < 127) {
    out_.push_back(static_cast<char>(c));
  } else if (c >= 128 && box_glyph(c, cs_, &out_)) {
  } else if (c >= 128 && !cs_.utf8) {
    out_.push_back(static_cast<char>(c));  // the terminal's own 8-bit character set
  } else {
    // A control character or a byte with no character here: one cell, so
    // that the cursor the console tracks stays where the terminal's is.
    out_.push_back('?');
  }
}

void TerminalConsole::repaint(int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    move_to(left, y);
    for (int x = left; x <= right; ++x) put_cell(grid_.at(x, y));
    tx_ = right < ScreenGrid::kCols ? right + 1 : 0;
  }
}

void TerminalConsole::emit_scroll() {
  if (grid_.full_width()) {
    // Scroll only the window's rows, the way a terminal does it, so that a
    // screen reader hears only the new line.
    int t = grid_.win_top(), b = grid_.win_bottom();
    out_ += "\x1b[" + std::to_string(t) + ";" + std::to_string(b) + "r";
    out_ += "\x1b[" + std::to_string(b) + ";1H\x1b" "D\x1b[r";
    tx_ = ty_ = 0;  // resetting the region homes the cursor
  } else {
    repaint(grid_.win_left(), grid_.win_top(), grid_.win_right(), grid_.win_bottom());
  }
}

void TerminalConsole::clrscr() {
  service_signals();
  grid_.clear_window();
  if (grid_.full_width() && grid_.win_top() == 1 && grid_.win_bottom() == ScreenGrid::kRows) {
    out_ += "\x1b[H\x1b[2J";
    tx_ = ty_ = 1;
  } else {
    repaint(grid_.win_left(), grid_.win_top(), grid_.win_right(), grid_.win_bottom());
  }
  sync_cursor();
  emit();
}

void TerminalConsole::gotoxy(int x, int y) {
  service_signals();
  grid_.gotoxy(x, y);
  sync_cursor();
  emit();
}

void TerminalConsole::clreol() {
  service_signals();
  grid_.clear_eol();
  sync_cursor();
  if (grid_.win_right() == ScreenGrid::kCols) {
    out_ += "\x1b[K";
  } else {
    repaint(grid_.abs_x(), grid_.abs_y(), grid_.win_right(), grid_.abs_y());
    sync_cursor();
  }
  emit();
}

void TerminalConsole::window(int left, int top, int right, int bottom) {
  grid_.set_window(left, top, right, bottom);
  sync_cursor();
  emit();
}

namespace {

// Length of the UTF-8 sequence at s (n bytes available), 0 if there is none.
int utf8_length(const unsigned char* s, int n, uint32_t* cp) {
  int len = s[0] >= 0xF0 && s[0] < 0xF5 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC2 && s[0] < 0xE0 ? 2 : 0;
  if (len == 0 || len > n) return 0;
  uint32_t v = s[0] & (0x3F >> (len - 1));
  for (int i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    v = v << 6 | (s[i] & 0x3F);
  }
  if ((len == 3 && v < 0x800) || (len == 4 && v < 0x10000) || (v >= 0xD800 && v < 0xE000) ||
      v > 0x10FFFF)
    return 0;
  *cp = v;
  return len;
}

}  // namespace

void TerminalConsole::write(const char* s, int n) {
  service_signals();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (int i = 0; i < n;) {
    uint32_t cell = p[i];
    uint32_t cp = 0;
    int len = cs_.utf8 && p[i] >= 0x80 ? utf8_length(p + i, n - i, &cp) : 0;
    if (len > 0) {
      cell = ScreenGrid::kUnicode | cp;
      i += len;
    } else {
      ++i;
    }
    const int row_before = grid_.abs_y();
    ScreenGrid::Effect e = grid_.put(cell);
    if (e.bell) out_.push_back('\a');
    if (cell == '\n' && !e.scrolled && grid_.win_left() == 1 && ty_ == row_before && tx_ != 0) {
      // A plain line end where the terminal's cursor is known: say it as
      // one, as a screen reader expects, rather than as a cursor move.
      out_ += "\r\n";
      tx_ = 1;
      ty_ = row_before + 1;
    }
    if (e.printed) {
      move_to(e.px, e.py);
      put_cell(cell);
      // After the last column a terminal's cursor is in no reliable place.
      tx_ = e.px < ScreenGrid::kCols ? e.px + 1 : 0;
    }
    if (e.scrolled) emit_scroll();
  }
  sync_cursor();
  emit();
}

void TerminalConsole::flush() {
  service_signals();
  sync_cursor();
  emit();
}

void TerminalConsole::on_resume() {
  // Whatever the shell printed meanwhile goes: the screen comes back as it was.
  out_ += "\x1b[H\x1b[2J";
  tx_ = ty_ = 1;
  repaint(1, 1, ScreenGrid::kCols, ScreenGrid::kRows);
  sync_cursor();
  emit();
}

// ------------------------------------------------------------ plain

void PlainConsole::end_open_line() {
  if (line_open_) {
    out_.push_back('\n');
    line_open_ = false;
  }
}

void PlainConsole::clrscr() {
  service_signals();
  grid_.clear_window();
  end_open_line();
  emit();
}

void PlainConsole::gotoxy(int x, int y) {
  service_signals();
  int row = grid_.abs_y();
  grid_.gotoxy(x, y);
  // Texts placed on another row go on a line of their own.
  if (grid_.abs_y() != row) end_open_line();
  emit();
}

void PlainConsole::clreol() { grid_.clear_eol(); }

void PlainConsole::window(int left, int top, int right, int bottom) {
  grid_.set_window(left, top, right, bottom);
}

void PlainConsole::write(const char* s, int n) {
  service_signals();
  for (int i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    grid_.put(c);
    if (c >= 128 && box_glyph(c, cs_, &out_)) {
    } else {
      out_.push_back(static_cast<char>(c));
    }
    if (c == '\n') line_open_ = false;
    else if (c != 7) line_open_ = true;
  }
  emit();
}

}  // namespace con
