#include "console/stream_console.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "console/terminfo_keys.h"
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

namespace {

// Length of the UTF-8 sequence at s (n bytes available), 0 if there is none.
int utf8_length(const unsigned char* s, int n, uint32_t* cp) {
  int len = s[0] >= 0xF0 && s[0] < 0xF5   ? 4
            : s[0] >= 0xE0                ? 3
            : s[0] >= 0xC2 && s[0] < 0xE0 ? 2
                                          : 0;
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

bool same_terminal(int a, int b) {
  if (a < 0 || b < 0 || !isatty(a) || !isatty(b)) return false;
  struct stat sa, sb;
  if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  return sa.st_rdev == sb.st_rdev;
}

// The terminal gives each byte as it comes, without echo: an answer to a
// question of ours is read, not shown or held back in a line.
bool reads_raw(int fd) {
  termios t{};
  return tcgetattr(fd, &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == 0;
}

void write_all(int fd, const std::string& s) {
  const char* p = s.data();
  std::size_t left = s.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// How long the terminal has to say where its cursor is.  Terminals answer
// at once; over a slow link the answer may take a while, and one that does
// not answer at all costs this once per run.
constexpr int kCursorReportTimeoutMs = 300;

}  // namespace

void append_visible(std::string* out, const char* s, std::size_t n) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (std::size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c >= 0x80) {
      uint32_t cp = 0;
      int len = utf8_length(p + i, static_cast<int>(n - i), &cp);
      if (len > 0) {
        out->append(s + i, static_cast<std::size_t>(len));
        i += static_cast<std::size_t>(len);
        continue;
      }
      if (c < 0xA0) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        *out += '<';
        *out += kHex[c >> 4];
        *out += kHex[c & 15];
        *out += '>';
      } else {
        out->push_back(static_cast<char>(c));
      }
    } else if (c == 127) {
      *out += "^?";
    } else if (c < 32 && c != '\n') {
      out->push_back('^');
      out->push_back(static_cast<char>(c + 64));
    } else {
      out->push_back(static_cast<char>(c));
    }
    ++i;
  }
}

StreamConsole::StreamConsole(int out_fd, bool owns_out, std::unique_ptr<Keyboard> kb, Charset cs,
                             bool keys_only_at_waits)
    : out_fd_(out_fd),
      owns_out_(owns_out),
      kb_(std::move(kb)),
      cs_(cs),
      keys_only_at_waits_(keys_only_at_waits) {}

StreamConsole::~StreamConsole() {
  emit();
  if (kb_ && kb_->is_terminal()) tty_leave_raw();
  if (owns_out_) close(out_fd_);
}

void StreamConsole::emit() {
  // Told to end while in the background: the terminal belongs to the shell
  // and the job in front, and writing there could stop the program again.
  if (terminate_requested() && tcgetpgrp(out_fd_) >= 0 && tcgetpgrp(out_fd_) != getpgrp()) {
    out_.clear();
    return;
  }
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
  // Resumed only to be told to end (Ctrl-Z, then kill): the screen is not
  // drawn again.
  if (take_resumed() && !terminate_requested()) on_resume();
  if (take_resized()) {
    resized_ = true;
    on_resize();
  }
  if (take_interrupt()) notify_break();
}

void StreamConsole::handle(uint32_t ev) {
  keys_idle_ = false;
  if (ev == kEventBreak) {
    notify_break();
  } else if (ev == kEventSuspend) {
    flush();
    suspend_self();
    service_signals();
  } else if (ahead_.size() < kKeysKept || ev == kKeyEscape || (ev & 0xFF) == 'p') {
    // A terminal's keys are all taken in (see pump), so that an Escape
    // behind many others is seen; only past a bound no one types ahead is
    // a key lost, and never Escape or the pause key.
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
    if (polled_ && now - last_poll_ < kTerminalPollInterval) {
      // Keys whose bytes a wait has read already cost nothing to look at.
      uint32_t ev;
      while (kb_->next_buffered(&ev)) handle(ev);
      return;
    }
    polled_ = true;
    last_poll_ = now;
  }
  // A script's keys are taken only as far as a BIOS keyboard buffer holds
  // them, so that they act where they would on a keyboard; a terminal's
  // are all taken, so that an Escape behind a full buffer is still seen.
  uint32_t ev;
  while ((kb_->is_terminal() || ahead_.size() < kKeysAhead) && kb_->next_event(&ev, 0)) handle(ev);
}

uint16_t StreamConsole::peekkey() {
  service_signals();
  if (terminate_requested()) return kKeyEscape;
  pump();
  service_signals();
  return ahead_.empty() ? 0 : ahead_.front();
}

bool StreamConsole::takewaiting(bool (*match)(uint16_t key)) {
  service_signals();
  if (terminate_requested()) return match(kKeyEscape);
  pump();
  service_signals();
  for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
    if (!match(*it)) continue;
    ahead_.erase(it);
    return true;
  }
  return false;
}

bool StreamConsole::look_quiet() {
  if (signals_pending() || !ahead_.empty()) return false;
  // Keys come only at the waits, or not at all: so it stays until a key
  // is taken in (handle) or bytes are read outside a poll (the cursor
  // query).
  if (!kb_ || keys_only_at_waits_ || kb_->exhausted()) {
    keys_idle_ = true;
    return true;
  }
  // A terminal is not asked again within its interval (see pump), and then
  // only the bytes already read could give a key; the clock itself is read
  // at every kLooksPerClock-th look only, which a line of text passes in
  // far less time than anyone can tell.  A script is read at every look.
  if (!kb_->is_terminal() || !polled_ || kb_->holding()) return false;
  if (++looks_ % kLooksPerClock != 0) return true;
  return std::chrono::steady_clock::now() - last_poll_ < kTerminalPollInterval;
}

uint16_t StreamConsole::wait_key(bool stop_on_resize) {
  // The prompt must be visible, with the cursor at its end, before the wait.
  flush();
  bool raw_here = keys_only_at_waits_ && kb_ && kb_->is_terminal() && tty_enter_raw(kb_->fd());
  uint16_t key = kKeyEscape;
  for (;;) {
    service_signals();
    if (terminate_requested()) break;
    // A resize seen since the last such wait, also one seen while the
    // caller drew for the old size, ends it.
    if (stop_on_resize && resized_) {
      resized_ = false;
      key = 0;
      break;
    }
    if (!ahead_.empty()) {
      key = ahead_.front();
      ahead_.pop_front();
      break;
    }
    if (!kb_ || kb_->exhausted()) break;
    // A signal that comes just before the wait begins does not cut it
    // short: the wait looks up now and then, so that a resize (or a break)
    // noticed that way is served without a key.
    uint32_t ev;
    if (kb_->next_event(&ev, kSignalLookMs)) handle(ev);
  }
  if (raw_here) tty_leave_raw();
  on_key_taken();
  return key;
}

uint16_t StreamConsole::readkey() { return wait_key(false); }
uint16_t StreamConsole::readkey_or_resize() { return wait_key(true); }

bool StreamConsole::keys_exhausted() {
  if (terminate_requested()) return true;
  pump();
  return ahead_.empty() && (!kb_ || kb_->exhausted());
}

// ------------------------------------------------------------ terminal

TerminalConsole::TerminalConsole(int out_fd, bool owns_out, std::unique_ptr<Keyboard> kb,
                                 Charset cs, bool keys_only_at_waits, ScreenKind kind,
                                 TerminalCaps caps)
    : StreamConsole(out_fd, owns_out, std::move(kb), cs, keys_only_at_waits),
      kind_(kind),
      caps_(std::move(caps)) {
  stderr_here_ = same_terminal(2, out_fd_);
}

TerminalConsole::~TerminalConsole() {
  if (located_) {
    if (mode_ == Mode::kAlternate) {
      out_ += caps_.leave_alternate;
      tty_set_leave_sequence(-1, nullptr);
    } else {
      if (!repeat_.empty()) {
        // Warnings that a clear took off the screen before anyone could
        // read them stand again below the last text.
        fresh_line();
        std::string again;
        again.swap(repeat_);
        write(again.data(), static_cast<int>(again.size()));
      }
      fresh_line();
    }
  }
  emit();
}

void TerminalConsole::read_size() {
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    term_cols_ = ws.ws_col;
    term_rows_ = ws.ws_row;
  } else {
    term_cols_ = ScreenGrid::kCols;
    term_rows_ = ScreenGrid::kRows;
  }
  // A terminal with fewer rows shows the bottom of the 80x25 screen, where
  // the questions and prompts stand; one with fewer columns its left part.
  shift_ = term_rows_ < ScreenGrid::kRows ? ScreenGrid::kRows - term_rows_ : 0;
}

void TerminalConsole::screen_size(int* cols, int* rows) {
  if (!located_) read_size();
  *cols = term_cols_;
  *rows = term_rows_;
}

void TerminalConsole::locate() {
  if (located_) return;
  located_ = true;
  read_size();
  const std::string bottom = "\x1b[" + std::to_string(term_rows_) + ";1H";
  if (kind_ == ScreenKind::kAlternate && !caps_.enter_alternate.empty()) {
    mode_ = Mode::kAlternate;
    tty_set_leave_sequence(out_fd_, caps_.leave_alternate.c_str());
    out_ += caps_.enter_alternate;
    out_ += "\x1b[H\x1b[2J";
    tx_ = 1;
    ty_ = 1 + shift_;
    grid_.set_cursor(1, 1);
    return;
  }
  mode_ = Mode::kLine;
  int row = 0, col = 0;
  bool known = false;
  if (kb_ && kb_->is_terminal() && !keys_only_at_waits_ && reads_raw(kb_->fd()) &&
      same_terminal(kb_->fd(), out_fd_)) {
    emit();  // bells already written go first
    keys_idle_ = false;  // keys typed meanwhile are read with the answer
    known = kb_->query_cursor(out_fd_, kCursorReportTimeoutMs, &row, &col);
  }
  if (!known) {
    // Nowhere to ask, or no answer: everything on the screen goes up into
    // the scrollback, and the program starts on the last row of an empty
    // screen; nothing of the user's is overwritten.
    out_ += "\r";
    out_.append(static_cast<std::size_t>(term_rows_), '\n');
    const int y = ScreenGrid::kRows;
    out_ += "\x1b[" + std::to_string(y - shift_) + ";1H";
    grid_.set_cursor(1, y);
    tx_ = 1;
    ty_ = y;
    flow_x_ = 1;
    flow_y_ = y;
    kept_ = 0;
    return;
  }
  int y = row + shift_;
  const int x = col > ScreenGrid::kCols ? ScreenGrid::kCols : col;
  if (y > ScreenGrid::kRows) {
    // The cursor stands below the 80x25 screen of a tall terminal: the text
    // moves up until it stands on the screen's last row.
    const int up = y - ScreenGrid::kRows;
    out_ += bottom;
    out_.append(static_cast<std::size_t>(up), '\n');
    y = ScreenGrid::kRows;
    out_ += "\x1b[" + std::to_string(y - shift_) + ";" + std::to_string(x) + "H";
  }
  grid_.set_cursor(x, y);
  tx_ = x;
  ty_ = y;
  flow_x_ = x;
  flow_y_ = y;
  kept_ = x > 1 ? y : y - 1;
}

void TerminalConsole::push_up(int n) {
  if (n <= 0) return;
  // Line ends on the terminal's last row move everything up, the top rows
  // into the scrollback, as a shell's own output does.
  out_ += "\x1b[" + std::to_string(term_rows_) + ";1H";
  out_.append(static_cast<std::size_t>(n), '\n');
  tx_ = 1;
  ty_ = term_rows_ + shift_ <= ScreenGrid::kRows ? term_rows_ + shift_ : 0;
  if (ty_ == 0) tx_ = 0;
  grid_.shift_up(n);
  flow_y_ -= n;
  if (flow_y_ < 1) {
    flow_y_ = 1;
    flow_x_ = 1;
  }
  kept_ = kept_ > n ? kept_ - n : 0;
}

void TerminalConsole::make_room(int row) {
  if (mode_ != Mode::kLine || row > kept_) return;
  push_up(kept_ - row + 1);
}

void TerminalConsole::note_flow(bool was_at_flow) {
  if (mode_ != Mode::kLine || !was_at_flow) return;
  flow_x_ = grid_.abs_x();
  flow_y_ = grid_.abs_y();
  const int kept = flow_x_ > 1 ? flow_y_ : flow_y_ - 1;
  if (kept > kept_) kept_ = kept;
}

void TerminalConsole::fresh_line() {
  int last = grid_.last_text_row();
  if (mode_ == Mode::kLine && kept_ > last) last = kept_;
  const int x = grid_.abs_x(), y = grid_.abs_y();
  if (x == 1 && y > last) {
    sync_cursor();
    return;
  }
  grid_.set_window(1, 1, ScreenGrid::kCols, ScreenGrid::kRows);
  if (last < ScreenGrid::kRows) {
    grid_.set_cursor(1, last + 1);
    if (mode_ == Mode::kLine) {
      flow_x_ = 1;
      flow_y_ = last + 1;
    }
    sync_cursor();
  } else {
    grid_.set_cursor(1, ScreenGrid::kRows);
    write("\n", 1);
  }
}

void TerminalConsole::move_to(int x, int y) {
  if (x == tx_ && y == ty_) return;
  if (!visible_row(y) || !visible_col(x)) {
    // Off the part of the screen the terminal shows: the next cell shown
    // is placed afresh.
    tx_ = ty_ = 0;
    return;
  }
  out_ += "\x1b[" + std::to_string(y - shift_) + ";" + std::to_string(x) + "H";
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
  } else if (c >= 160 && !cs_.utf8) {
    out_.push_back(static_cast<char>(c));  // the terminal's own 8-bit character set
  } else {
    // A control character or a byte with no character here: one cell, so
    // that the cursor the console tracks stays where the terminal's is.
    out_.push_back('?');
  }
}

void TerminalConsole::repaint(int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    if (!visible_row(y)) continue;
    move_to(left, y);
    int last = right < term_cols_ ? right : term_cols_;
    for (int x = left; x <= last; ++x) put_cell(grid_.at(x, y));
    tx_ = last < term_cols_ ? last + 1 : 0;
  }
}

void TerminalConsole::repaint_all() {
  out_ += "\x1b[H\x1b[2J";
  tx_ = 1;
  ty_ = 1 + shift_;
  repaint(1, 1, ScreenGrid::kCols, ScreenGrid::kRows);
  sync_cursor();
}

void TerminalConsole::emit_scroll() {
  const int t = grid_.win_top(), b = grid_.win_bottom();
  if (mode_ == Mode::kLine) {
    kept_ = kept_ > 0 ? kept_ - 1 : 0;
    if (flow_y_ > 1) --flow_y_;
  }
  if (grid_.full_width() && t == 1 && b == ScreenGrid::kRows && term_rows_ <= ScreenGrid::kRows) {
    // The whole screen, whose last row is the terminal's: a line end there
    // scrolls it, the top row into the scrollback, as any output does.
    out_ += "\x1b[" + std::to_string(term_rows_) + ";1H\n";
    tx_ = 1;
    ty_ = ScreenGrid::kRows;
  } else if (grid_.full_width() && visible_row(b)) {
    // Scroll only the window's rows, the way a terminal does it, so that a
    // screen reader hears only the new line.
    int tt = t - shift_ < 1 ? 1 : t - shift_;
    int bb = b - shift_;
    out_ += "\x1b[" + std::to_string(tt) + ";" + std::to_string(bb) + "r";
    out_ += "\x1b[" + std::to_string(bb) +
            ";1H\x1b"
            "D\x1b[r";
    tx_ = ty_ = 0;  // resetting the region homes the cursor
  } else {
    repaint(grid_.win_left(), t, grid_.win_right(), b);
  }
}

void TerminalConsole::clrscr() {
  service_signals();
  locate();
  const bool whole =
      grid_.full_width() && grid_.win_top() == 1 && grid_.win_bottom() == ScreenGrid::kRows;
  if (whole && mode_ == Mode::kLine) {
    // The first clear of the screen keeps what the user had on it, and the
    // program's own texts before it, in the scrollback.
    int last = grid_.last_text_row();
    if (kept_ > last) last = kept_;
    push_up(last);
    mode_ = Mode::kOwned;
    repeat_ += unseen_;
    unseen_.clear();
  } else if (!whole) {
    make_room(grid_.win_top());
  }
  grid_.clear_window();
  if (whole) {
    out_ += "\x1b[H\x1b[2J";
    tx_ = 1;
    ty_ = 1 + shift_;
  } else {
    repaint(grid_.win_left(), grid_.win_top(), grid_.win_right(), grid_.win_bottom());
  }
  sync_cursor();
  emit();
}

void TerminalConsole::gotoxy(int x, int y) {
  service_signals();
  locate();
  const int ax = grid_.win_left() + x - 1, ay = grid_.win_top() + y - 1;
  if (ay >= grid_.win_top() && ay <= grid_.win_bottom() && !(ax == flow_x_ && ay == flow_y_))
    make_room(ay);
  grid_.gotoxy(x, y);
  sync_cursor();
  emit();
}

int TerminalConsole::wherex() {
  locate();
  return grid_.wherex();
}

int TerminalConsole::wherey() {
  locate();
  return grid_.wherey();
}

void TerminalConsole::clreol() {
  service_signals();
  locate();
  if (!(grid_.abs_x() == flow_x_ && grid_.abs_y() == flow_y_)) make_room(grid_.abs_y());
  grid_.clear_eol();
  sync_cursor();
  if (grid_.win_right() == ScreenGrid::kCols && visible_row(grid_.abs_y()) &&
      visible_col(grid_.abs_x())) {
    out_ += "\x1b[K";
  } else {
    repaint(grid_.abs_x(), grid_.abs_y(), grid_.win_right(), grid_.abs_y());
    sync_cursor();
  }
  emit();
}

void TerminalConsole::window(int left, int top, int right, int bottom) {
  locate();
  grid_.set_window(left, top, right, bottom);
  sync_cursor();
  emit();
}

void TerminalConsole::write(const char* s, int n) {
  service_signals();
  if (!located_) {
    // Bells alone do not need to know where the cursor is.
    bool bells_only = true;
    for (int i = 0; i < n && bells_only; ++i) bells_only = s[i] == 7;
    if (bells_only) {
      out_.append(s, static_cast<std::size_t>(n));
      emit();
      return;
    }
  }
  locate();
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
    // Whether this character goes on the text written in order (a scroll
    // below moves that place up with the text).
    const bool at_flow = mode_ == Mode::kLine && grid_.abs_x() == flow_x_ && row_before == flow_y_;
    ScreenGrid::Effect e = grid_.put(cell);
    if (e.bell) out_.push_back('\a');
    if (cell == '\n' && !e.scrolled && grid_.win_left() == 1 && ty_ == row_before && tx_ != 0) {
      // A plain line end where the terminal's cursor is known: say it as
      // one, as a screen reader expects, rather than as a cursor move.
      out_ += "\r\n";
      tx_ = 1;
      ty_ = row_before + 1;
    }
    if (e.printed && visible_row(e.py) && visible_col(e.px)) {
      move_to(e.px, e.py);
      put_cell(cell);
      // After the last column a terminal's cursor is in no reliable place.
      const int last = term_cols_ < ScreenGrid::kCols ? term_cols_ : ScreenGrid::kCols;
      tx_ = e.px < last ? e.px + 1 : 0;
    }
    if (e.scrolled) emit_scroll();
    note_flow(at_flow);
  }
  sync_cursor();
  emit();
}

void TerminalConsole::message(const char* s, int n) {
  write(s, n);
  if (mode_ == Mode::kLine) {
    // Kept for showing again if a clear takes it away before the user had
    // to look at the screen; the bells rang once.
    for (int i = 0; i < n; ++i)
      if (s[i] != 7) unseen_.push_back(s[i]);
  }
}

void TerminalConsole::error_report(const std::string& line) {
  if (stderr_here_) {
    // The error output is this screen: the report stands where the
    // console knows it, and is kept as a message is.
    message(line.data(), static_cast<int>(line.size()));
    return;
  }
  flush();
  std::string shown;
  append_visible(&shown, line.data(), line.size());
  write_all(2, shown);
}

void TerminalConsole::flush() {
  service_signals();
  if (located_) sync_cursor();
  emit();
}

void TerminalConsole::on_resume() {
  if (!located_) return;
  read_size();
  if (mode_ == Mode::kAlternate) {
    tty_set_leave_sequence(out_fd_, caps_.leave_alternate.c_str());
    out_ += caps_.enter_alternate;
    repaint_all();
  } else if (mode_ == Mode::kOwned) {
    // Whatever the shell printed meanwhile goes: the screen comes back as it was.
    repaint_all();
  } else {
    resume_line_mode();
  }
  emit();
}

void TerminalConsole::resume_line_mode() {
  int row = 0, col = 0;
  keys_idle_ = false;  // keys typed meanwhile are read with the answer
  if (!(kb_ && kb_->is_terminal() && !keys_only_at_waits_ && reads_raw(kb_->fd()) &&
        same_terminal(kb_->fd(), out_fd_) &&
        kb_->query_cursor(out_fd_, kCursorReportTimeoutMs, &row, &col)))
    return;  // nowhere to ask: the screen is left as it is
  const int y = row + shift_;
  // Nothing was written meanwhile (a stop and a resume from outside).
  if (col == tx_ && y == ty_) return;
  // The shell wrote its lines after the program's: they are the user's now,
  // and the rows the program still uses (a question waiting) are shown
  // again at their places, the shell's lines moving up to make room.
  int first_used = ScreenGrid::kRows + 1;
  for (int r = flow_y_ + 1; r <= ScreenGrid::kRows; ++r)
    if (!grid_.row_blank(r)) {
      first_used = r;
      break;
    }
  int kept = col > 1 ? y : y - 1;
  int up = kept >= first_used ? kept - first_used + 1 : 0;
  if (y - up > ScreenGrid::kRows) up = y - ScreenGrid::kRows;
  if (up > 0) {
    out_ += "\x1b[" + std::to_string(term_rows_) + ";1H";
    out_.append(static_cast<std::size_t>(up), '\n');
    kept -= up;
  }
  kept_ = kept > 0 ? kept : 0;
  flow_x_ = 1;
  flow_y_ = kept_ + 1;
  tx_ = ty_ = 0;
  repaint(1, first_used <= kept_ ? kept_ + 1 : first_used, ScreenGrid::kCols, ScreenGrid::kRows);
  sync_cursor();
}

void TerminalConsole::on_resize() {
  if (!located_) return;
  read_size();
  if (mode_ != Mode::kLine) {
    repaint_all();
  } else {
    // The terminal moved the lines itself; where the cursor is now tells
    // whether the rows the program uses must be drawn again.
    resume_line_mode();
  }
  emit();
}

// ------------------------------------------------------------ plain

PlainConsole::PlainConsole(int out_fd, bool owns_out, std::unique_ptr<Keyboard> kb, Charset cs,
                           bool keys_only_at_waits)
    : StreamConsole(out_fd, owns_out, std::move(kb), cs, keys_only_at_waits),
      on_terminal_(isatty(out_fd) != 0) {}

PlainConsole::~PlainConsole() {
  // The last text (a prompt) ends its line, so that what follows in the
  // file or on the terminal starts a line of its own.
  end_open_line();
  emit();
}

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
  const int row = grid_.abs_y(), col = grid_.abs_x();
  grid_.gotoxy(x, y);
  // Texts placed on another row go on a line of their own, and so do those
  // placed back over the same row, which a screen would show in place of
  // what stood there.
  if (grid_.abs_y() != row || grid_.abs_x() < col) end_open_line();
  emit();
}

void PlainConsole::clreol() { grid_.clear_eol(); }

void PlainConsole::window(int left, int top, int right, int bottom) {
  grid_.set_window(left, top, right, bottom);
}

void PlainConsole::write(const char* s, int n) {
  service_signals();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (int i = 0; i < n;) {
    unsigned char c = p[i];
    grid_.put(c);
    uint32_t cp = 0;
    int len = cs_.utf8 && c >= 0x80 ? utf8_length(p + i, n - i, &cp) : 0;
    if (len > 0) {
      out_.append(s + i, static_cast<std::size_t>(len));
      i += len;
      line_open_ = true;
      continue;
    }
    ++i;
    if (c == 7) {
      // A bell in a file or a pipe is a stray byte for whoever reads it.
      if (on_terminal_) out_.push_back('\a');
      continue;
    }
    if (c < 128 || !box_glyph(c, cs_, &out_)) append_visible(&out_, s + i - 1, 1);
    line_open_ = c != '\n';
  }
  emit();
}

void PlainConsole::message(const char* s, int n) {
  if (on_terminal_) {
    write(s, n);
    return;
  }
  // Output that is no screen gets the program's texts; its reports of
  // errors and warnings belong on the error output.
  emit();
  std::string shown;
  for (int i = 0; i < n; ++i)
    if (s[i] != 7) append_visible(&shown, s + i, 1);
  write_all(2, shown);
}

void PlainConsole::error_report(const std::string& line) {
  emit();
  std::string shown;
  append_visible(&shown, line.data(), line.size());
  write_all(2, shown);
}

}  // namespace con
