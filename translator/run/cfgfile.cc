#include "translator/run/cfgfile.h"

#include <cctype>
#include <cstring>

#include "translator/run/switches.h"

namespace zan {

int16_t cfgfilehandler(Zan& z, dosio::TextReader& fp) {
  // One line of the file, at most 254 characters with its line feed; a
  // longer line comes in pieces, each taken as a line of its own.
  char buf[256];
  while (!fp.eof()) {
    buf[0] = '\0';
    fp.gets(buf, 255);
    std::size_t n = std::strlen(buf);
    if (n > 0 && buf[n - 1] == '\n') buf[--n] = '\0';
    for (std::size_t i = 0; i < n; ++i)
      buf[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(buf[i])));
    // A text given as the configuration by mistake asks at every line:
    // Escape gets out of it.
    if (processcmdstring(z, buf) == -1) return -1;
  }
  return 0;
}

}  // namespace zan
