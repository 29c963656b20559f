// The key sequences the terminal's terminfo entry names, for the decoder.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace con {

// Sequence and BIOS key code of each extended key the entry of $TERM
// defines; empty when there is no terminfo or no entry.
std::vector<std::pair<std::string, uint16_t>> terminfo_key_sequences(int fd);

// The terminal's sequences for entering and leaving its alternate screen;
// empty when its entry has none.
struct TerminalCaps {
  std::string enter_alternate;
  std::string leave_alternate;
};
TerminalCaps terminal_caps(int fd);

}  // namespace con
