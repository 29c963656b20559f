#include "console/make_console.h"

#include <fcntl.h>
#include <unistd.h>

#include "console/stream_console.h"
#include "console/tty_modes.h"

namespace con {

std::unique_ptr<Console> make_console(bool input_is_stdin) {
  install_signal_handlers();
  const bool in_tty = isatty(0) != 0;
  const bool out_tty = isatty(1) != 0;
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
  Charset cs = locale_charset();
  if (out_tty) return std::make_unique<TerminalConsole>(1, std::move(kb), cs, keys_only_at_waits);
  return std::make_unique<PlainConsole>(1, std::move(kb), cs, keys_only_at_waits);
}

}  // namespace con
