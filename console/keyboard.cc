#include "console/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/terminfo_keys.h"

namespace con {

using SteadyClock = std::chrono::steady_clock;

Keyboard::Keyboard(int fd, bool is_terminal, bool owned)
    : fd_(fd), terminal_(is_terminal), owned_(owned) {
  if (terminal_) {
    for (const auto& [seq, code] : terminfo_key_sequences(fd_)) decoder_.add_sequence(seq, code);
    decoder_.set_ctrl_z_suspends(true);
  }
}

Keyboard::~Keyboard() {
  if (owned_) close(fd_);
}

bool Keyboard::read_some(int timeout_ms, bool* interrupted) {
  pollfd p{fd_, POLLIN, 0};
  int r = poll(&p, 1, timeout_ms);
  if (r < 0) {
    if (errno == EINTR)
      *interrupted = true;
    else
      ended_ = true;
    return false;
  }
  if (r == 0) return false;
  char buf[256];
  ssize_t n = read(fd_, buf, sizeof buf);
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) {
      *interrupted = errno == EINTR;
      return false;
    }
    ended_ = true;  // a hung-up terminal or a broken pipe: no more keys
    return false;
  }
  if (n == 0) {
    ended_ = true;
    return false;
  }
  // A zero byte (Ctrl-Space) gives no key: it is dropped here, so that a
  // source of nothing but zeros counts as a read that brought nothing.
  std::size_t kept = 0;
  for (ssize_t i = 0; i < n; ++i)
    if (buf[i] != 0) buf[kept++] = buf[i];
  if (kept == 0) return false;
  take_bytes(buf, kept);
  return true;
}

void Keyboard::take_bytes(const char* buf, std::size_t n) {
  if (n == 0) return;
  bool was_holding = decoder_.holding();
  decoder_.feed(buf, n);
  if (!was_holding) held_since_ = SteadyClock::now();
}

namespace {

// Finds "ESC [ row ; col R" in s; its start and length.
bool find_cursor_report(const std::string& s, std::size_t* at, std::size_t* len, int* row,
                        int* col) {
  for (std::size_t i = s.find('\x1b'); i != std::string::npos; i = s.find('\x1b', i + 1)) {
    std::size_t j = i + 1;
    if (j >= s.size() || s[j] != '[') continue;
    int v[2] = {0, 0};
    int k = 0;
    std::size_t digits = 0;
    for (++j; j < s.size() && k < 2; ++j) {
      char c = s[j];
      if (c >= '0' && c <= '9' && v[k] < 10000) {
        v[k] = v[k] * 10 + (c - '0');
        ++digits;
      } else if (c == ';' && k == 0 && digits > 0) {
        k = 1;
        digits = 0;
      } else if (c == 'R' && k == 1 && digits > 0) {
        *at = i;
        *len = j + 1 - i;
        *row = v[0];
        *col = v[1];
        return true;
      } else {
        break;
      }
    }
  }
  return false;
}

}  // namespace

bool Keyboard::query_cursor(int out_fd, int timeout_ms, int* row, int* col) {
  static constexpr char kAsk[] = "\x1b[6n";
  if (::write(out_fd, kAsk, sizeof kAsk - 1) != static_cast<ssize_t>(sizeof kAsk - 1)) return false;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeout_ms);
  std::string got;
  for (;;) {
    std::size_t at = 0, len = 0;
    if (find_cursor_report(got, &at, &len, row, col)) {
      take_bytes(got.data(), at);
      take_bytes(got.data() + at + len, got.size() - at - len);
      return *row > 0 && *col > 0;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
                    .count();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    char buf[256];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (buf[i] != 0) got.push_back(buf[i]);
  }
  take_bytes(got.data(), got.size());
  return false;
}

bool Keyboard::next_buffered(uint32_t* event) {
  if (!decoder_.next(event, false)) return false;
  // The rest of a sequence still held waits its own time from now, as
  // after any event.
  if (decoder_.holding()) held_since_ = SteadyClock::now();
  return true;
}

bool Keyboard::next_event(uint32_t* event, int timeout_ms) {
  const auto start = SteadyClock::now();
  // With a timeout the wait ends once the time is up and the last read
  // brought nothing, or after a few reads: a key source that never runs dry
  // (or sends only bytes that are no keys) cannot keep a poll going, while
  // a script whose end follows its last key is still read to that end.
  constexpr int kMostReadsPerPoll = 8;
  int reads = 0;
  bool brought = false;
  for (;;) {
    if (decoder_.next(event, ended_)) {
      if (decoder_.holding()) held_since_ = SteadyClock::now();
      return true;
    }
    if (ended_) return false;
    const auto now = SteadyClock::now();
    int wait = -1;
    if (decoder_.holding()) {
      auto held = std::chrono::duration_cast<std::chrono::milliseconds>(now - held_since_).count();
      int left = kEscapeTimeoutMs - static_cast<int>(held);
      if (left <= 0) {
        // Nothing more came: a lone escape is the Escape key.
        if (decoder_.next(event, true)) {
          if (decoder_.holding()) held_since_ = now;
          return true;
        }
        continue;
      }
      wait = left;
    }
    if (timeout_ms >= 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
      if (reads > 0 && spent >= timeout_ms && (!brought || reads >= kMostReadsPerPoll))
        return false;
      int rest = static_cast<int>(timeout_ms - spent);
      if (rest < 0) rest = 0;
      if (wait < 0 || rest < wait) wait = rest;
    }
    bool interrupted = false;
    brought = read_some(wait, &interrupted);
    ++reads;
    if (!brought && interrupted) return false;
  }
}

}  // namespace con
