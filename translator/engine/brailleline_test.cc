/*
 * Drives the functions that write into the braille line and compares the text, the position and
 * the terminator they leave. The cases gather at the edges: a position before the start, the last
 * free cell and a full line. The typeform signs and the one-word effect of a join are checked as
 * well, and the variant that is given a length is held to the plain one byte for byte.
 */
#include "translator/engine/brailleline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace zan {
namespace {

std::string line(const EngineContext& e) { return e.out.outbuf; }

TEST(Outchr, RefusesCharactersBeyondTheBuffer) {
  auto e = std::make_unique<EngineContext>();
  // More than the 16383 cells that fit: the position stops at 16383, the terminator's place, and
  // later cells change nothing.
  for (int i = 0; i < 20000; ++i) outchr(*e, 'a');
  EXPECT_EQ(e->out.optr, BrailleLine::kSize - 1);
  EXPECT_EQ(std::strlen(e->out.outbuf), static_cast<size_t>(BrailleLine::kSize - 1));
  outword(*e, "bc");
  // Padded with zeros because outwordfixed may copy 32 bytes whatever the length. At position
  // 16383, beyond its limit of 16351, it hands over to outwordslow, which refuses the word.
  outwordfixed(*e, "de\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 2);
  EXPECT_EQ(e->out.optr, BrailleLine::kSize - 1);
  EXPECT_EQ(line(*e), std::string(BrailleLine::kSize - 1, 'a'));
}

TEST(Outchr, StoresLowByteAndTerminates) {
  auto e = std::make_unique<EngineContext>();
  std::strcpy(e->out.outbuf, "abc");
  e->out.optr = 1;
  // 0x17a masked with 0xff is 'z'. It replaces the 'b', and the terminator replaces the 'c'.
  outchr(*e, 0x100 + 'z');
  EXPECT_EQ(line(*e), "az");
  EXPECT_EQ(e->out.optr, 2);
}

// A position before the start of the line is mended to the start, by the
// single cell as by the word.
TEST(Outchr, APositionBeforeTheLineStartsAtItsStart) {
  auto e = std::make_unique<EngineContext>();
  std::strcpy(e->out.outbuf, "xyz");
  // Read as unsigned 16 bits, -5 is 65531, so outchr's single range test catches it along with a
  // full line.
  e->out.optr = -5;
  outchr(*e, 'a');
  EXPECT_EQ(line(*e), "a");
  EXPECT_EQ(e->out.optr, 1);
  e->out.optr = -1;
  outword(*e, "bc");
  EXPECT_EQ(line(*e), "bc");
  EXPECT_EQ(e->out.optr, 2);
  // One free cell is left: 'q' takes index 16382, and 'r' is refused with the terminator still at
  // 16383.
  e->out.optr = static_cast<int16_t>(BrailleLine::kSize - 2);
  outchr(*e, 'q');
  outchr(*e, 'r');
  EXPECT_EQ(e->out.optr, BrailleLine::kSize - 1);
  EXPECT_EQ(e->out.outbuf[BrailleLine::kSize - 2], 'q');
  EXPECT_EQ(e->out.outbuf[BrailleLine::kSize - 1], '\0');
}

TEST(Outword, TypeformSigns) {
  struct Case {
    int italix, underline, joined;
    const char* expected;
  };
  for (const Case& c : {Case{0, 0, 0, "ab"}, Case{1, 0, 0, ".ab"}, Case{0, 1, 0, "_ab"},
                        Case{1, 1, 0, "._ab"}, Case{1, 1, 1, "ab"}}) {
    auto e = std::make_unique<EngineContext>();
    e->italix = static_cast<int16_t>(c.italix);
    e->underline = static_cast<int16_t>(c.underline);
    e->scan.joinedword = static_cast<int16_t>(c.joined);
    outword(*e, "ab");
    EXPECT_EQ(line(*e), c.expected) << c.italix << c.underline << c.joined;
    EXPECT_EQ(e->scan.joinedword, 0);
  }
}

TEST(Outword, OnlyTheWordAfterAJoinGoesWithoutSign) {
  auto e = std::make_unique<EngineContext>();
  e->italix = 1;
  e->scan.joinedword = 1;
  // This word uses up the join and clears the flag, so "cd" gets its italic sign again.
  outword(*e, "ab");
  outchr(*e, ' ');
  outword(*e, "cd");
  EXPECT_EQ(line(*e), "ab .cd");
}

// A word whose length is known lands as outword puts it: at any place in
// the line, before the start and near the end, with any typeform signs.
TEST(Outword, WithItsLengthAsWithout) {
  const std::string words[] = {"", "a", "ab\"m", std::string(40, 'w')};
  // At kSize - 42 there are 41 free cells: the 40-letter word fits, and with an italic sign it
  // fills the line exactly. The last three places leave 2, 1 and 0 cells, so longer words are cut
  // or refused.
  const int places[] = {-3,
                        0,
                        7,
                        BrailleLine::kSize - 42,
                        BrailleLine::kSize - 3,
                        BrailleLine::kSize - 2,
                        BrailleLine::kSize - 1};
  for (const std::string& w : words)
    for (int at : places)
      for (int typeform = 0; typeform < 4; ++typeform) {
        // Bit 0 of typeform is italics, bit 1 the join; with 3 the join suppresses the sign.
        auto a = std::make_unique<EngineContext>();
        auto b = std::make_unique<EngineContext>();
        for (EngineContext* e : {a.get(), b.get()}) {
          // The filler makes stray writes past the terminator visible to the memcmp over the whole
          // buffer; the last byte keeps its initial zero.
          std::memset(e->out.outbuf, 'x', sizeof e->out.outbuf - 1);
          e->out.optr = static_cast<int16_t>(at);
          e->italix = static_cast<int16_t>(typeform & 1);
          e->scan.joinedword = static_cast<int16_t>(typeform >> 1);
        }
        outword(*a, w.c_str());
        outwordn(*b, w.c_str(), static_cast<int>(w.size()));
        const std::string where = w + " at " + std::to_string(at) + " " + std::to_string(typeform);
        EXPECT_EQ(b->out.optr, a->out.optr) << where;
        EXPECT_EQ(b->scan.joinedword, a->scan.joinedword) << where;
        EXPECT_EQ(std::memcmp(a->out.outbuf, b->out.outbuf, sizeof a->out.outbuf), 0) << where;
      }
}

}  // namespace
}  // namespace zan
