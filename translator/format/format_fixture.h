// A fresh formatter for its tests: a layout context writing to an
// in-memory file, and lines of finished braille handed to it as the run
// hands them.
#pragma once
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "testing/memory_files.h"
#include "translator/format/layout_context.h"
#include "translator/format/outline.h"

namespace zan::fmt_test {

struct Fmt {
  dosio::MemoryFileSystem fs;
  LayoutContext lay;

  Fmt() {
    std::string err;
    lay.outfile = std::make_unique<dosio::TextWriter>(fs.open_write("out.brl", false, &err));
  }
  // One translated input line, its length known as the run knows it, in a
  // buffer with room after it as the run's braille line has.
  void send(const std::string& braille) { send(braille, static_cast<int>(braille.size())); }
  // The same with the length the caller claims (-1: not known); the braille
  // may hold zero bytes of its own.
  void send(const std::string& braille, int len) {
    const std::string line = braille + std::string(kRoom, '\0');
    sendline(lay, line.c_str(), len, static_cast<int>(line.size()) + 1);
  }
  // As many bytes as the straight layout of a known line may read past it.
  static constexpr std::size_t kRoom = 32;
  // Everything written to the output file so far, as bytes on disk.
  std::string out() {
    lay.outfile->flush();
    return fs.files["out.brl"];
  }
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
