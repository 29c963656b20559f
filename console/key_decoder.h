// Turns the bytes a terminal sends for keys into BIOS key codes: characters
// with their key's scan code, and the escape sequences of the extended keys
// (xterm, VT220 and Linux-console forms built in, the terminal's own from
// terminfo added on top) as 0 and the scan code.  An escape byte that could
// start a sequence is held until more bytes come or the caller says the
// escape timer ran out (or the input ended): then it is the Escape key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace con {

// Decoder events besides the 16-bit key codes.
constexpr uint32_t kEventBreak = 0x10000;    // Ctrl-C: not a key
constexpr uint32_t kEventSuspend = 0x10001;  // Ctrl-Z on a raw terminal

// How long a lone escape byte waits for the rest of a sequence.
constexpr int kEscapeTimeoutMs = 50;

class KeyDecoder {
 public:
  KeyDecoder();
  // Adds (or redefines) a sequence; code 0 means "swallow it, no key".
  void add_sequence(std::string_view seq, uint16_t code);
  // Ctrl-Z (26) suspends the program on a raw terminal; elsewhere it is a key.
  void set_ctrl_z_suspends(bool on) { ctrl_z_suspends_ = on; }

  void feed(const char* bytes, std::size_t n);
  // The next complete event.  With `final` (escape timer expired or input
  // ended) bytes held as a possible sequence start are decoded as they are.
  bool next(uint32_t* event, bool final);
  // Bytes are held that may begin a longer sequence.
  bool holding() const { return !pending_.empty(); }

 private:
  struct Node {
    uint16_t code = 0;
    bool terminal = false;
    std::vector<std::pair<unsigned char, int>> kids;
  };
  int child(int node, unsigned char b) const;
  uint32_t single_byte(unsigned char b) const;
  std::vector<Node> nodes_;
  std::string pending_;
  bool ctrl_z_suspends_ = false;
};

}  // namespace con
