#include "translator/format/unicodebraille.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/memory_files.h"

namespace zan {
namespace {

std::string unicode(const std::string& ascii) {
  dosio::MemoryFileSystem fs;
  std::string err;
  UnicodeBrailleSink sink(fs.open_write("out", false, &err));
  EXPECT_TRUE(sink.write(ascii.data(), ascii.size(), &err));
  EXPECT_TRUE(sink.close(&err));
  return fs.files["out"];
}

std::string ascii(const std::string& utf8, std::size_t piece = 1 << 20) {
  UnicodeBrailleReader r;
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); i += piece)
    r.convert(utf8.data() + i, std::min(piece, utf8.size() - i), out);
  r.finish(out);
  return out;
}

TEST(UnicodeBraille, CellsAreTheirDotPatterns) {
  struct Case {
    const char* ascii;
    const char* unicode;
  };
  const Case cases[] = {
      {"a", "\u2801"},
      {"A", "\u2801"},
      {" ", "\u2800"},
      {"=", "\u283F"},
      {"#", "\u283C"},
      {",", "\u2820"},
      {";", "\u2830"},
      {"`", "\u2808"},
      {"@", "\u2808"},
      {"{", "\u282A"},
      {"[", "\u282A"},
      {"|", "\u2833"},
      {"}", "\u283B"},
      {"~", "\u2818"},
      {"_", "\u2838"},
      {"4", "\u2832"},
      {"0", "\u2834"},
      {"8", "\u2826"},
      {"z", "\u2835"},
      {"w", "\u283A"},
      {",de> ,r5`ee1", "\u2820\u2819\u2811\u281C\u2800\u2820\u2817\u2822\u2808\u2811\u2811\u2802"},
      // Line ends, form feeds and other control characters stay; what is no
      // cell shows as U+FFFD.
      {"a\r\n\fb\x07", "\u2801\r\n\f\u2803\x07"},
      {"a\x7F\xE9", "\u2801\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(unicode(c.ascii), c.unicode) << c.ascii;
}

TEST(UnicodeBraille, EveryCellGoesThereAndBack) {
  std::string all;
  for (int c = 0x20; c < 0x7F; ++c) all += static_cast<char>(c);
  const std::string u = unicode(all);
  // Back in the translator's small forms, one character per cell.
  std::string want;
  for (char c : all) want += braillechar(brailledots(static_cast<unsigned char>(c)));
  EXPECT_EQ(ascii(u), want);
  EXPECT_EQ(unicode(ascii(u)), u);
  for (int dots = 0; dots < 64; ++dots)
    EXPECT_EQ(brailledots(static_cast<unsigned char>(braillechar(dots))), dots);
  // The braille the translator writes comes back as it was.
  const std::string brl = ",de> ,r5`ee1\r\n\r\n,?ank y =! cr`eme br`ul`ee recipe --\r\n\f";
  EXPECT_EQ(ascii(unicode(brl)), brl);
  // Read a byte at a time: a pattern cut between two pieces is whole.
  EXPECT_EQ(ascii(unicode(brl), 1), brl);
}

TEST(UnicodeBraille, WhatIsNotASixDotPatternPassesAsItIs) {
  EXPECT_EQ(ascii("x \u2840 \u2801 \u20AC\u2801\xE2"), "x \u2840 a \u20ACa\xE2");
  EXPECT_EQ(ascii("\xE2\xE2\xA0\x81"),
            "\xE2"
            "a");
}

}  // namespace
}  // namespace zan
