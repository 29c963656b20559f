// Where the keys of a real console come from: a terminal read raw, or the
// bytes of a non-terminal standard input (a scripted keyboard).  Both are
// decoded alike; a scripted keyboard that reaches its end is exhausted.
#pragma once
#include <chrono>
#include <cstdint>

#include "console/key_decoder.h"

namespace con {

class Keyboard {
 public:
  // fd is read and, when owned, closed at the end.  On a terminal the
  // decoder learns the terminfo sequences and Ctrl-Z suspends.
  Keyboard(int fd, bool is_terminal, bool owned);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The next decoded event (key code, kEventBreak, kEventSuspend), waiting
  // at most timeout_ms (-1: as long as it takes).  False on timeout, when a
  // signal interrupted the wait, or once the keys are exhausted.
  bool next_event(uint32_t* event, int timeout_ms);
  bool exhausted() const { return ended_ && !decoder_.holding(); }
  // The next event among the bytes already read, without reading more.
  bool next_buffered(uint32_t* event);
  // Bytes already read wait to be decoded (a sequence begun, or more keys).
  bool holding() const { return decoder_.holding(); }
  bool is_terminal() const { return terminal_; }
  int fd() const { return fd_; }
  KeyDecoder& decoder() { return decoder_; }
  // Asks the terminal where its cursor is (the cursor position report
  // written to out_fd) and waits at most timeout_ms for the answer on this
  // keyboard.  Keys typed meanwhile stay keys.  False when no answer came
  // (an answer that comes later is swallowed as a sequence of no key).
  bool query_cursor(int out_fd, int timeout_ms, int* row, int* col);

 private:
  // Reads what is there; false when nothing came within timeout_ms.
  bool read_some(int timeout_ms, bool* interrupted);
  void take_bytes(const char* buf, std::size_t n);
  int fd_;
  bool terminal_;
  bool owned_;
  bool ended_ = false;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point held_since_{};
};

}  // namespace con
