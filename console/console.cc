#include "console/console.h"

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
  va_copy(again, ap);
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  if (n < 0) {
    va_end(again);
    return;
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    write(small, n);
  } else {
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, again);
    write(big.data(), n);
  }
  va_end(again);
}

int Console::getch() {
  if (pending_scan_ >= 0) {
    int scan = pending_scan_;
    pending_scan_ = -1;
    return scan;
  }
  uint16_t key = readkey();
  int ch = key & 0xFF;
  if (ch == 0) pending_scan_ = key >> 8;
  return ch;
}

}  // namespace con
