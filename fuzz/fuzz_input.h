// Taking a fuzzer's bytes apart: settings bytes from the front, sections
// ended by a zero byte, and the rest as it is.  Running out of bytes gives
// zeros and empty sections, so every input, even an empty one, is a case.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"
#include "testing/memory_console.h"
#include "translator/run/settings.h"

namespace zanfuzz {

class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  bool bit() { return byte() & 1; }
  int16_t number() {
    // Mostly small values, now and then the 16-bit edges.
    const uint8_t kind = byte();
    const uint8_t lo = byte();
    switch (kind % 8) {
      case 0: return INT16_MIN;
      case 1: return INT16_MAX;
      case 2: return static_cast<int16_t>(-static_cast<int>(lo % 8));
      case 3: return static_cast<int16_t>(static_cast<uint16_t>(lo << 8 | byte()));
      default: return static_cast<int16_t>(lo % 90);
    }
  }
  // Bytes up to the next zero byte (taken, not returned) or the end.
  std::string section() {
    const uint8_t* start = p_;
    while (p_ < end_ && *p_ != 0) ++p_;
    std::string s(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
    if (p_ < end_) ++p_;
    return s;
  }
  std::string rest() {
    std::string s(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(end_ - p_));
    p_ = end_;
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Splits at line feeds; the pieces keep no line feed.
inline std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = s.find('\n', start);
    if (nl == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
}

// Queues one key per byte: most bytes type their character; the top ones
// are the extended keys the widgets know (and a few they do not), and 0xFF
// is a Ctrl-C.
inline void queue_keys(const std::string& bytes, con::MemoryConsole& c) {
  constexpr uint8_t kScans[] = {
      con::kScanHome,   con::kScanEnd,     con::kScanLeft,     con::kScanRight, con::kScanInsert,
      con::kScanDelete, con::kScanCtrlEnd, con::kScanCtrlHome, con::kScanUp,    con::kScanDown,
      con::kScanPgUp,   con::kScanPgDn,    con::kScanF1,       con::kScanF10};
  for (unsigned char b : bytes) {
    if (b == 0xFF) {
      c.press_break();
    } else if (b >= 0xF0 && b - 0xF0u < sizeof kScans) {
      c.press(con::extended(kScans[b - 0xF0]));
    } else {
      c.press(con::key_for_char(b));
    }
  }
}

// Line spacing, the top margin and the page length write that many lines
// for every line or page, and "~f" fills pages until a line step ends
// exactly at a page end (up to page length times spacing lines): 16-bit
// values there make a few input bytes into megabytes of output by design,
// slow but not stuck.  Here they stay small enough for the time limit;
// whole runs at the 16-bit page lengths are tested end to end.
inline int16_t capped(int16_t n, int16_t most) {
  if (n > most) return most;
  if (n < -most) return static_cast<int16_t>(-most);
  return n;
}

// Every option that the translator's engine and formatter read, from the
// input's bytes.
inline void random_settings(Input& in, zan::Settings& s) {
  s.format = in.bit();
  s.grade1 = in.bit();
  s.nostrip = in.bit();
  s.cmds = in.bit();
  s.macros = in.bit();
  s.brackets = in.bit();
  s.donottranslate = in.bit();
  s.stripcnt = in.bit();
  s.stripff = in.bit();
  s.stripgraphics = in.bit();
  s.t_columns = in.bit();
  s.indent = in.bit();
  s.outdent = in.bit();
  s.pagination = in.bit();
  s.pagenumbering = in.bit();
  s.header = in.bit();
  s.pp_flag = static_cast<int16_t>(in.byte() % 3);
  s.maxspace = in.number();
  s.repeat_value = in.number();
  s.philter = s.repeat_value > 0;
  s.tabstops = in.number();
  s.tabsize = in.number();
  s.l_margin = in.number();
  s.r_margin = in.number();
  s.linespacing = capped(in.number(), 50);
  s.maxblank = in.number();
  s.indentsize = in.number();
  s.pagelength = static_cast<uint16_t>(capped(in.number(), 1000) & 0x3FF);
  // Every page end writes the top margin: with pages of one line and a
  // narrow text, a margin of a thousand lines made a second of line ends.
  s.t_margin = capped(in.number(), 50);
  s.pagenumber = in.number();
  s.pp_length = in.number();
}

}  // namespace zanfuzz
