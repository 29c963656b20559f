// A fresh run for formatter tests, with the braille of one input line placed
// in the output line the way the engine leaves it.
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>

#include "translator/format/outline.h"
#include "translator/run/test_run.h"

namespace zan::fmt_test {

struct Fmt {
  TestRun t;
  Zan& z = t.z;

  LayoutContext& lay() { return t.lay(); }
  void put(const std::string& braille) {
    std::memcpy(z.eng.out.outbuf, braille.data(), braille.size());
    z.eng.out.outbuf[braille.size()] = '\0';
    z.eng.out.optr = static_cast<int16_t>(braille.size());
  }
  // One translated input line through the run's call of sendline.
  void send(const std::string& braille) {
    put(braille);
    sendline(lay(), z.eng.out.outbuf, BrailleLine::kSize);
    z.eng.out.outbuf[0] = '\0';
    z.eng.out.optr = 0;
  }
  std::string out() { return t.output(); }
};

inline std::string sp(int n) { return std::string(n > 0 ? n : 0, ' '); }

// Output lines as they stand on disk: each ended by CR LF.
inline std::string lines(std::initializer_list<std::string> ls) {
  std::string r;
  for (const auto& l : ls) r += l + "\r\n";
  return r;
}

// n words of "abcd" joined by single spaces: 5n - 1 cells, a space at every
// position 4, 9, 14, ...
inline std::string abcd(int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += i ? " abcd" : "abcd";
  return r;
}

}  // namespace zan::fmt_test
