// Decoding a text in each of its encodings, read through the line reader
// in either line mode, and translating what it gives.  What decoding leaves
// must be what the scanner is made for: a terminated line within the
// buffer, bytes from 128 up only where a character has no braille, accent
// marks only on letters and counted right; and nothing of the text may be
// lost when a line grows too long once decoded.
//
// Input: one byte of choices, then the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "dosio/textreader.h"
#include "fuzz/fuzz_input.h"
#include "translator/run/lineloop.h"
#include "translator/run/linereader.h"
#include "translator/run/test_run.h"
#include "translator/run/textdecoder.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

constexpr zan::LineCoding kCodings[] = {zan::LineCoding::kRaw,    zan::LineCoding::kUtf8,
                                        zan::LineCoding::kLatin1, zan::LineCoding::kCp437,
                                        zan::LineCoding::kByLine, zan::LineCoding::kAscii};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zanfuzz::Input in(data, size);
  const uint8_t choices = in.byte();
  const zan::LineCoding coding = kCodings[choices % 6];
  const bool nolinefeed = choices & 8;
  const bool andtranslate = choices & 16;
  auto t = std::make_unique<zan::TestRun>();
  t->fs.fail_write_after["out.brl"] = 1 << 20;
  std::string err;
  t->fs.files["in.txt"] = in.rest();
  dosio::TextReader fp(t->fs.open_read("in.txt", &err));
  fp.set_keep_cr(nolinefeed);
  zan::Zan& z = t->z;
  z.set.cmds = choices & 32 ? 1 : 0;
  zan::applysettings(z);
  z.decoder.setcoding(coding);
  zan::InputLine& line = z.eng.in;
  int32_t no = 1;
  int32_t before = 0;
  while ((!fp.eof() || z.decoder.pending()) && no < 100000) {
    z.decoder.readline(fp, nolinefeed, line, no++);
    const void* end = std::memchr(line.inbuf, 0, sizeof line.inbuf);
    check(end != nullptr, "inbuf unterminated");
    const int n = static_cast<int>(static_cast<const char*>(end) - line.inbuf);
    check(line.ibuflen == n, "ibuflen is not the line's length");
    int high = 0;
    int marks = 0;
    for (int i = 0; i < zan::InputLine::kSize; ++i) {
      if (line.accented(i)) {
        ++marks;
        check(i < n, "accent mark past the line");
        const unsigned char c = static_cast<unsigned char>(line.inbuf[i]);
        check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'), "accent mark on no letter");
      }
      if (i < n && static_cast<unsigned char>(line.inbuf[i]) >= 0x80) ++high;
    }
    check(marks == line.accents, "accent count");
    const bool decodes = coding != zan::LineCoding::kRaw && coding != zan::LineCoding::kAscii;
    if (!decodes) check(marks == 0 && line.unmapped == 0, "marks in an undecoded line");
    if (line.unmapped > 0)
      check(high == line.unmapped, "bytes from 128 up that are no placeholder");
    const zan::DecodeReport& r = z.decoder.report();
    check(r.unmapped >= before, "report count went back");
    before = r.unmapped;
    if (andtranslate) {
      zan::startline(line);
      z.eng.out.optr = 0;
      zan::translate(z);
      check(std::memchr(z.eng.out.outbuf, 0, sizeof z.eng.out.outbuf) != nullptr,
            "outbuf unterminated");
      if (line.unmapped > 0) {
        for (const char* p = z.eng.out.outbuf; *p; ++p)
          check(static_cast<unsigned char>(*p) < 0x80,
                "a raw byte of a decoded line in the braille");
      }
      zan::sendbraille(z);
    }
  }
  return 0;
}
