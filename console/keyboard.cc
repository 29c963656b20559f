#include "console/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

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
    if (errno == EINTR) *interrupted = true;
    else ended_ = true;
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
  bool was_holding = decoder_.holding();
  decoder_.feed(buf, static_cast<std::size_t>(n));
  if (!was_holding) held_since_ = SteadyClock::now();
  return true;
}

bool Keyboard::next_event(uint32_t* event, int timeout_ms) {
  const auto start = SteadyClock::now();
  for (;;) {
    if (decoder_.next(event, ended_)) {
      if (decoder_.holding()) held_since_ = SteadyClock::now();
      return true;
    }
    if (ended_) return false;
    int wait = timeout_ms;
    auto now = SteadyClock::now();
    if (timeout_ms >= 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
      wait = static_cast<int>(timeout_ms - spent);
      if (wait < 0) wait = 0;
    }
    if (decoder_.holding()) {
      auto held = std::chrono::duration_cast<std::chrono::milliseconds>(now - held_since_).count();
      int left = kEscapeTimeoutMs - static_cast<int>(held);
      if (left <= 0) {
        // Nothing more came: a lone escape is the Escape key.
        if (decoder_.next(event, true)) return true;
        continue;
      }
      if (wait < 0 || left < wait) wait = left;
    }
    bool interrupted = false;
    if (read_some(wait, &interrupted)) continue;
    if (interrupted) return false;
    if (ended_ || decoder_.holding()) continue;
    if (timeout_ms >= 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start)
                       .count();
      if (spent >= timeout_ms) return false;
    }
  }
}

}  // namespace con
