#include "translator/run/switches.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/keys.h"
#include "translator/run/switchlang.h"

namespace zan {

int16_t processcmdstring(Zan& z, char* str) {
  if (str[0] == '\0' || str[0] == '@') return 0;
  if (istitleswitch(str)) {
    titlehandler(z, str);
    return 0;
  }
  for (char* p = str; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  int16_t number = 0;
  if (const Switch* sw = findswitch(str, &number)) {
    applyswitch(z.set, *sw, number);
    return 0;
  }
  z.con.cmessage("\aUnknown switch '%s'\n", str);
  z.con.cmessage("press a key:  ");
  z.con.flush();
  // Escape pressed, not the Escape of a key source that has run out: a run
  // without a keyboard goes on past such lines as it always did.
  const bool keys = !z.con.keys_exhausted();
  const uint16_t key = z.con.readkey();
  if (z.con.stop_requested()) return -1;
  return keys && key == con::kKeyEscape ? -1 : 0;
}

void titlehandler(Zan& z, const char* str) {
  const char* text = str + kTitleSwitchLen;
  // A title longer than the title buffer is cut to what it holds.
  std::size_t n = std::strlen(text);
  if (n > sizeof z.set.title - 1) n = sizeof z.set.title - 1;
  std::memcpy(z.set.title, text, n);
  z.set.title[n] = '\0';
  if (n > 0) z.set.istitle = 1;
}

void commandhandler(Zan& z) {
  const std::size_t argc = z.argv.size();
  for (std::size_t i = 3; i < argc; ++i) {
    const std::string& arg = z.argv[i];
    if (arg.size() == static_cast<std::size_t>(kTitleSwitchLen) && istitleswitch(arg.c_str())) {
      // The title was typed as a separate word after "/title=".  With no
      // word after it there is nothing to join, and nothing is set.
      if (i + 1 >= argc) return;
      char joined[256];
      std::snprintf(joined, sizeof joined, "%s%s", kTitleSwitch, z.argv[i + 1].c_str());
      processcmdstring(z, joined);
      ++i;
      continue;
    }
    std::string word = arg;  // processcmdstring lowers it in place
    processcmdstring(z, word.data());
  }
}

}  // namespace zan
