// The decoder of the bytes a terminal (or a script of keys) sends: escape
// sequences cut anywhere, lone escapes, sequences of the terminal's own
// added on top.  Every byte fed comes out as events once the input ends,
// nothing stays held, and no byte gives more than one event.
//
// Input: one byte of choices, up to four terminal sequences of its own
// (each ended by a zero byte), then the bytes, fed in pieces whose sizes
// come from the choices byte.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/key_decoder.h"
#include "fuzz/fuzz_input.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zanfuzz::Input in(data, size);
  const uint8_t choices = in.byte();
  con::KeyDecoder d;
  d.set_ctrl_z_suspends(choices & 1);
  for (int i = 0; i < ((choices >> 1) & 3); ++i) {
    const std::string seq = in.section();
    if (!seq.empty()) d.add_sequence(seq, static_cast<uint16_t>(seq.size() * 0x0101));
  }
  const std::string bytes = in.rest();
  const std::size_t piece = 1 + (choices >> 3);
  std::size_t events = 0;
  uint32_t ev;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    d.feed(bytes.data() + at, std::min(piece, bytes.size() - at));
    // Now and then the escape timer runs out between pieces.
    while (d.next(&ev, (at / piece) % 3 == 2)) ++events;
  }
  while (d.next(&ev, true)) {
    if (++events > bytes.size()) fail("more events than bytes");
  }
  if (d.holding()) fail("bytes held after the input ended");
  if (events > bytes.size()) fail("more events than bytes");
  return 0;
}
