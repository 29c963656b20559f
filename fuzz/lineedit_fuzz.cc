// zancfg's line editor on its own: any starting text, capacity and place on
// the row, any keys.  What Enter returns is always exactly what the field
// shows, and never more than the field holds.
//
// Input: the capacity, the field's column, the starting text up to a zero
// byte, then one key per byte (typed characters are printable ones).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "editor/widgets.h"
#include "fuzz/fuzz_input.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"

namespace {

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "broken: %s: %s\n", what, detail.c_str());
  std::abort();
}

// Characters that show as themselves in one cell.
std::string printable(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
      c = static_cast<char>(' ' + static_cast<unsigned char>(c) % 95);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zanfuzz::Input in(data, size);
  const int maxlen = in.byte() % 90 - 2;  // also refused ones below 1
  const int cap = maxlen > 80 ? 80 : maxlen;
  const int room = cap < 1 ? 80 : 81 - cap;
  const int x = 1 + in.byte() % room;
  std::string start = printable(in.section()).substr(0, 100);
  std::string keys = in.rest();
  for (char& k : keys) {
    const unsigned char b = static_cast<unsigned char>(k);
    // Keep the editing keys (Enter, Escape, Backspace) and the extended
    // ones; other control bytes become printable characters.
    if (b < 0xF0 && b != 13 && b != 27 && b != 8 && (b < 32 || b > 126))
      k = static_cast<char>(' ' + b % 95);
  }

  auto console = std::make_unique<con::MemoryConsole>();
  dosio::MemoryFileSystem fs;
  zancfg::Editor e(*console, fs, "zan.cfg");
  zanfuzz::queue_keys(keys, *console);
  console->gotoxy(x, 12);

  char buf[128] = {};
  std::memcpy(buf, start.data(), start.size());
  const int got = zancfg::lget(e, buf, maxlen);
  const std::string after(buf);
  if (maxlen < 1 || static_cast<int>(start.size()) > cap) {
    if (got != -1 || after != start) fail("a refused call did something", after);
    return 0;
  }
  if (got == -1) {
    if (!e.keys_gone || after != start) fail("-1 without the keys running out", after);
    return 0;
  }
  if (got != static_cast<int>(after.size()) || got > cap) fail("length", std::to_string(got));
  const std::string shown = console->text_at(x, 12, cap);
  const std::string expect = after + std::string(static_cast<std::size_t>(cap - got), ' ');
  if (shown != expect)
    fail("the field does not show the text", "'" + shown + "' vs '" + expect + "'");
  return 0;
}
