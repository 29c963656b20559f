/*
 * Looks up terminal strings by capability name in the terminfo database. Each function loads the
 * entry, copies what it finds and frees the entry again, so neither depends on the other having
 * run. Without ZAN_HAVE_TERMINFO the key list stays empty and the alternate-screen strings are
 * fixed ones.
 */
#include "console/terminfo_keys.h"

#include "console/keys.h"

#ifdef ZAN_HAVE_TERMINFO
#include <curses.h>
#include <term.h>
#endif

namespace con {

std::vector<std::pair<std::string, uint16_t>> terminfo_key_sequences([[maybe_unused]] int fd) {
  std::vector<std::pair<std::string, uint16_t>> out;
#ifdef ZAN_HAVE_TERMINFO
  struct Cap {
    const char* name;
    uint16_t code;
  };
  static constexpr Cap kCaps[] = {
      {"kcuu1", extended(kScanUp)},      {"kcud1", extended(kScanDown)},
      {"kcub1", extended(kScanLeft)},    {"kcuf1", extended(kScanRight)},
      {"khome", extended(kScanHome)},    {"kend", extended(kScanEnd)},
      {"kpp", extended(kScanPgUp)},      {"knp", extended(kScanPgDn)},
      {"kich1", extended(kScanInsert)},  {"kdch1", extended(kScanDelete)},
      {"kf1", extended(kScanF1)},        {"kf2", extended(kScanF2)},
      {"kf3", extended(kScanF3)},        {"kf4", extended(kScanF4)},
      {"kf5", extended(kScanF5)},        {"kf6", extended(kScanF6)},
      {"kf7", extended(kScanF7)},        {"kf8", extended(kScanF8)},
      {"kf9", extended(kScanF9)},        {"kf10", extended(kScanF10)},
      {"kEND5", extended(kScanCtrlEnd)}, {"kHOM5", extended(kScanCtrlHome)},
  };
  int err = 0;
  // The null name makes setupterm read TERM; with a null pointer in place of &err a failure would
  // print a message and exit the program.
  if (setupterm(nullptr, fd, &err) != OK) return out;
  for (const Cap& c : kCaps) {
    char* s = tigetstr(const_cast<char*>(c.name));
    // Null means the entry lacks the capability, -1 that the name is no string capability; neither
    // can be made into a std::string.
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
    out.emplace_back(s, c.code);
  }
  // Comes after the loop because the strings found may lie in the entry's memory; out holds
  // copies.
  del_curterm(cur_term);
#endif
  return out;
}

TerminalCaps terminal_caps([[maybe_unused]] int fd) {
  TerminalCaps caps;
#ifdef ZAN_HAVE_TERMINFO
  int err = 0;
  if (setupterm(nullptr, fd, &err) != OK) return caps;
  char* enter = tigetstr(const_cast<char*>("smcup"));
  char* leave = tigetstr(const_cast<char*>("rmcup"));
  // Both or neither: an entry with smcup but no rmcup leaves caps empty, so no caller gets a way
  // in without the way back.
  if (enter && enter != reinterpret_cast<char*>(-1) && leave &&
      leave != reinterpret_cast<char*>(-1)) {
    caps.enter_alternate = enter;
    caps.leave_alternate = leave;
  }
  del_curterm(cur_term);
#else
  // Without a terminal database: the sequences nearly every terminal of
  // today understands.
  caps.enter_alternate = "\x1b[?1049h";
  caps.leave_alternate = "\x1b[?1049l";
#endif
  return caps;
}

}  // namespace con
