/*
 * Runs a program on a pseudo-terminal of its own and feeds its output to a libvterm emulator, so
 * that a test can ask what a person would see. No thread reads in the background: output moves
 * only inside pump(), which polls the master, drains it into the raw log and the emulator, and
 * then checks whether the child has ended. The waiting calls pump repeatedly, while screen(), the
 * cursor calls, bells() and raw() show the state left by the last pump. The slave side stays open
 * here, so terminal modes can be read during the run and after the child is gone.
 */
#include "tests/pty/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifndef ZAN_HAVE_VTERM
#error "the pseudo-terminal harness needs libvterm (scripts/install-deps installs libvterm-dev)"
#endif
#include <vterm.h>

namespace ptytest {

namespace {

using Clock = std::chrono::steady_clock;

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+2500 (a box line) takes this branch and becomes E2 94 80.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Line discipline and speeds are left out, so a difference there does not count as a changed mode.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

struct PtySession::Impl {
  int master = -1;
  int slave = -1;  // kept open so that the modes outlive the child
  pid_t pid = -1;
  bool exited = false;
  int status = -1;
  int rows = 25, cols = 80;
  termios start{};
  termios at_exit{};
  VTerm* vt = nullptr;
  VTermScreen* vscreen = nullptr;
  int bells = 0;
  std::string raw;
  std::vector<std::string> scrollback;

  // libvterm calls this as a line leaves the top of the screen. Only the first character of each
  // cell is kept, so combining marks are lost here, unlike in row().
  static int on_pushline(int cols, const VTermScreenCell* cells, void* user) {
    std::string line;
    for (int x = 0; x < cols; ++x) {
      uint32_t c = cells[x].chars[0];
      if (c == static_cast<uint32_t>(-1)) continue;
      append_utf8(line, c == 0 ? ' ' : c);
    }
    std::size_t end = line.find_last_not_of(' ');
    // "ab  " is cut from index 2; a line of blanks alone finds no last character and is cut from
    // 0, giving an empty string.
    line.erase(end == std::string::npos ? 0 : end + 1);
    static_cast<Impl*>(user)->scrollback.push_back(line);
    return 1;
  }

  static int on_bell(void* user) {
    ++static_cast<Impl*>(user)->bells;
    return 1;
  }
  // The emulator's answers (cursor reports, device attributes) go back to
  // the child as a real terminal's would.
  static void on_output(const char* s, size_t len, void* user) {
    // This runs from within vterm_input_write(), so it must not call drain() or pump(), which
    // would enter the emulator again.
    Impl* self = static_cast<Impl*>(user);
    while (len > 0) {
      ssize_t n = ::write(self->master, s, len);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      s += n;
      len -= static_cast<size_t>(n);
    }
  }

  // Takes in whatever the child wrote within timeout_ms; notices its end.
  void pump(int timeout_ms) {
    pollfd p{master, POLLIN, 0};
    int r = poll(&p, 1, timeout_ms);
    if (r > 0) drain();
    reap();
  }
  void drain() {
    char buf[8192];
    // Ends only because the constructor made the master non-blocking; on a blocking one the read
    // after the last byte would hang.
    for (;;) {
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) {
        raw.append(buf, static_cast<size_t>(n));
        vterm_input_write(vt, buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return;  // EAGAIN: nothing more for now
    }
  }
  void reap() {
    // A pid may be waited for only once; after that the system can give it to another process, so
    // exited also guards every later kill.
    if (exited || pid < 0) return;
    int st = 0;
    pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      exited = true;
      tcgetattr(slave, &at_exit);
      // A death by signal is reported as a shell does: SIGKILL (9) gives 137.
      status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
      // The last output may still be on its way through the pty.
      for (int quiet = 0, rounds = 0; quiet < 2 && rounds < 400; ++rounds) {
        // The slave held open here keeps the master from reporting an end of file, so silence has
        // to stand for the end: two empty polls in a row, about 50 ms. The limit of 400 rounds
        // stops a surviving grandchild that keeps writing from holding the loop forever.
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 25) > 0) {
          drain();
          quiet = 0;
        } else {
          ++quiet;
        }
      }
    }
  }
  std::string row(int y) {
    std::string out;
    if (y < 1 || y > rows) return out;
    for (int x = 0; x < cols; ++x) {
      VTermScreenCell cell;
      // Callers count rows from 1, the emulator from 0.
      VTermPos pos{y - 1, x};
      if (!vterm_screen_get_cell(vscreen, pos, &cell)) {
        out.push_back(' ');
        continue;
      }
      if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide character
      if (cell.chars[0] == 0) {
        out.push_back(' ');
        continue;
      }
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i)
        append_utf8(out, cell.chars[i]);
      if (cell.width > 1) x += cell.width - 1;
    }
    std::size_t end = out.find_last_not_of(' ');
    out.erase(end == std::string::npos ? 0 : end + 1);
    return out;
  }
};

PtySession::PtySession(const std::vector<std::string>& argv, PtyOptions opt) : impl_(new Impl) {
  Impl& s = *impl_;
  s.rows = opt.rows;
  s.cols = opt.cols;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(opt.rows);
  ws.ws_col = static_cast<unsigned short>(opt.cols);
  if (openpty(&s.master, &s.slave, nullptr, nullptr, &ws) != 0) {
    // A constructor that throws gets no destructor call, so the Impl is freed here.
    delete impl_;
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
  fcntl(s.master, F_SETFD, FD_CLOEXEC);
  // Taken before the child exists: this is what same_modes() later compares with.
  tcgetattr(s.slave, &s.start);

  s.vt = vterm_new(opt.rows, opt.cols);
  vterm_set_utf8(s.vt, 1);
  vterm_output_set_callback(s.vt, &Impl::on_output, &s);
  s.vscreen = vterm_obtain_screen(s.vt);
  // Static because libvterm keeps the pointer, not a copy of the table.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks cb{};
    cb.bell = &Impl::on_bell;
    cb.sb_pushline = &Impl::on_pushline;
    return cb;
  }();
  vterm_screen_set_callbacks(s.vscreen, &callbacks, &s);
  vterm_screen_enable_altscreen(s.vscreen, 1);  // as xterm, tmux and most others
  vterm_screen_reset(s.vscreen, 1);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    close(s.master);
    // Starts a new session with the slave as controlling terminal and as descriptors 0 to 2, so a
    // Ctrl-C byte sent to the master can raise SIGINT in the child.
    login_tty(s.slave);
    if (!opt.cwd.empty() && chdir(opt.cwd.c_str()) != 0) _exit(126);
    setenv("TERM", opt.term.c_str(), 1);
    setenv("LANG", opt.lang.c_str(), 1);
    setenv("LC_ALL", opt.lang.c_str(), 1);
    // Many screen programs believe these before the size of the terminal itself.
    unsetenv("COLUMNS");
    unsetenv("LINES");
    // Comes after the setenv calls, so a test's own entry can replace TERM or the locale. putenv
    // keeps the pointer, and the strings last until exec.
    for (const std::string& e : opt.env) putenv(const_cast<char*>(e.c_str()));
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    // Ignored signals stay ignored across exec, hence the resets just before.
    execvp(args[0], args.data());
    _exit(127);
  }
  s.pid = pid;
  fcntl(s.master, F_SETFL, fcntl(s.master, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  Impl& s = *impl_;
  if (s.pid > 0 && !s.exited) {
    kill(s.pid, SIGKILL);
    waitpid(s.pid, nullptr, 0);
  }
  if (s.vt) vterm_free(s.vt);
  if (s.master >= 0) close(s.master);
  if (s.slave >= 0) close(s.slave);
  delete impl_;
}

void PtySession::send(const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(impl_->master, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // The child may be stuck writing output nobody reads; taking it in lets the child get back
      // to its input.
      impl_->pump(10);
      continue;
    }
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

bool PtySession::wait_for_text(const std::string& text, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    impl_->pump(0);
    if (screen().find(text) != std::string::npos) return true;
    // An ended child can draw nothing more, and reap() has already drained its last output, so one
    // final look decides.
    if (impl_->exited || Clock::now() >= deadline) return screen().find(text) != std::string::npos;
    impl_->pump(20);
  }
}

bool PtySession::wait_for_row(int row, const std::string& text, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    impl_->pump(0);
    if (impl_->row(row).find(text) != std::string::npos) return true;
    if (impl_->exited || Clock::now() >= deadline)
      return impl_->row(row).find(text) != std::string::npos;
    impl_->pump(20);
  }
}

bool PtySession::wait_until(const std::function<bool()>& done, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    impl_->pump(0);
    if (done()) return true;
    // Unlike the text waits, this does not stop when the child exits, as the condition may concern
    // something else.
    if (Clock::now() >= deadline) return done();
    impl_->pump(20);
  }
}

void PtySession::settle(int ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    // pump() returns as soon as output arrives, so the time left is worked out anew each round.
    impl_->pump(static_cast<int>(left));
  }
  impl_->pump(0);
}

std::string PtySession::row(int y) {
  impl_->pump(0);
  return impl_->row(y);
}

std::string PtySession::screen() {
  std::string out;
  for (int y = 1; y <= impl_->rows; ++y) {
    if (y > 1) out.push_back('\n');
    out += impl_->row(y);
  }
  return out;
}

int PtySession::cursor_x() {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
  return pos.col + 1;
}

int PtySession::cursor_y() {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
  return pos.row + 1;
}

int PtySession::bells() { return impl_->bells; }

std::vector<std::string> PtySession::scrollback() {
  impl_->pump(0);
  return impl_->scrollback;
}

void PtySession::resize(int cols, int rows) {
  // Output written for the old size is taken in before the emulator changes.
  impl_->pump(0);
  impl_->cols = cols;
  impl_->rows = rows;
  vterm_set_size(impl_->vt, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // Comes last because it raises SIGWINCH, and the redraw that follows must meet an emulator
  // already resized.
  ioctl(impl_->master, TIOCSWINSZ, &ws);
}

int PtySession::wait_exit(int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!impl_->exited) {
    if (Clock::now() >= deadline) {
      kill(impl_->pid, SIGKILL);
      waitpid(impl_->pid, nullptr, 0);
      impl_->exited = true;
      impl_->status = -1;
      // Records the modes a killed program left behind, so terminal_restored() can still answer.
      tcgetattr(impl_->slave, &impl_->at_exit);
      return -1;
    }
    impl_->pump(20);
  }
  impl_->pump(0);
  return impl_->status;
}

bool PtySession::terminal_restored() {
  if (!impl_->exited) return false;
  return same_modes(impl_->start, impl_->at_exit);
}

const std::string& PtySession::raw() const { return impl_->raw; }

bool PtySession::raw_mode() {
  termios now{};
  if (tcgetattr(impl_->slave, &now) != 0) return false;
  return (now.c_lflag & (ECHO | ICANON)) == 0;
}

// Asks about the modes at this moment, while terminal_restored() uses those recorded at exit.
bool PtySession::user_modes() {
  termios now{};
  return tcgetattr(impl_->slave, &now) == 0 && same_modes(impl_->start, now);
}

void PtySession::signal(int sig) {
  // Reaches the child process alone, whereas a Ctrl-C typed at the terminal goes to the whole
  // foreground group.
  if (impl_->pid > 0 && !impl_->exited) kill(impl_->pid, sig);
}

int PtySession::pid() const { return impl_->pid; }

}  // namespace ptytest
