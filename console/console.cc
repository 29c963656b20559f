/*
 * Builds the formatted output, the error messages and the character-wise key reading of Console on
 * its virtual calls, so that the implementations of the screen share them.
 */
#include "console/console.h"

#include "console/tty_modes.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace con {

void Console::cputs(const char* s) { write(s, static_cast<int>(std::strlen(s))); }

void Console::cprintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vcprintf(fmt, ap);
  va_end(ap);
}

void Console::vcprintf(const char* fmt, va_list ap) {
  char small[256];
  va_list again;
  // Formatting uses up ap, so a copy is kept for a second pass.
  va_copy(again, ap);
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  if (n < 0) {
    va_end(again);
    return;
  }
  // n leaves out the closing zero: 255 characters still fit in small, 256 need the string.
  if (static_cast<std::size_t>(n) < sizeof small) {
    write(small, n);
  } else {
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, again);
    write(big.data(), n);
  }
  va_end(again);
}

void Console::cmessage(const char* fmt, ...) {
  va_list ap, again;
  va_start(ap, fmt);
  va_copy(again, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  if (n >= 0) {
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, again);
    message(text.data(), n);
  }
  va_end(again);
}

bool Console::stop_requested() { return terminate_requested(); }

void Console::error_report(const std::string& line) {
  // Text written earlier goes out before the report does.
  flush();
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

bool Console::takewaiting(bool (*match)(uint16_t key)) {
  // Without a queue to look through, only the first waiting key is seen.
  uint16_t key = peekkey();
  // The key was only looked at, so one that match refuses stays waiting.
  if (key == 0 || !match(key)) return false;
  readkey();
  return true;
}

int Console::getch() {
  if (pending_scan_ >= 0) {
    int scan = pending_scan_;
    pending_scan_ = -1;
    return scan;
  }
  uint16_t key = readkey();
  int ch = key & 0xFF;
  // An extended key has a zero low byte: Up, 0x4800, gives 0 now and 72 on the next call.
  if (ch == 0) pending_scan_ = key >> 8;
  return ch;
}

}  // namespace con
