#include "console/make_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "console/stream_console.h"
#include "console/tty_modes.h"

namespace con {

namespace {

// A terminal that names itself "dumb" (an editor's shell window, a line
// printer) or names nothing cannot move its cursor: it gets the texts
// alone, in order, as a file would, instead of sequences it would show as
// stray characters or speak aloud.
bool terminal_addressable() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

}  // namespace

std::unique_ptr<Console> make_console(bool input_is_stdin, ScreenKind kind) {
  install_signal_handlers();
  const bool in_tty = isatty(0) != 0;
  std::unique_ptr<Keyboard> kb;
  bool keys_only_at_waits = false;
  if (!input_is_stdin) {
    // A terminal is the keyboard; anything else on standard input is a
    // script of keys.
    kb = std::make_unique<Keyboard>(0, in_tty, false);
    if (in_tty) tty_enter_raw(0);
  } else if (in_tty) {
    // The user types the text on this terminal: keys only at the waits.
    kb = std::make_unique<Keyboard>(0, true, false);
    keys_only_at_waits = true;
  } else {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      kb = std::make_unique<Keyboard>(fd, true, true);
      tty_enter_raw(fd);
    }
  }
  int screen = 1;
  bool owned = false;
  if (isatty(1) == 0) {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      screen = fd;
      owned = true;
    }
  }
  Charset cs = locale_charset();
  if (isatty(screen) && terminal_addressable())
    return std::make_unique<TerminalConsole>(screen, owned, std::move(kb), cs, keys_only_at_waits,
                                             kind, terminal_caps(screen));
  return std::make_unique<PlainConsole>(screen, owned, std::move(kb), cs, keys_only_at_waits);
}

}  // namespace con
