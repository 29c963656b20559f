/*
 * Checks the character table from two sides: one test looks up chosen code points through
 * findcharmap and compares what comes back with the expected row or null, the other walks the
 * whole array from charmaps and checks that the text of a row suits its kind. The first catches
 * wrong or missing rows, the second malformed ones that no case names.
 */
#include "translator/run/charmap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace zan {
namespace {

// Several cases sit on both sides of a range's edge: 0x036F is still combining while 0x0370 has no
// row, and 0x257F gives "+" while 0x2580 gives null. A range one code point too long or too short
// there fails.
TEST(CharMap, FindsEachRowAndNothingBetweenThem) {
  struct Case {
    char32_t c;
    Map kind;
    const char* text;  // null: no row
  };
  const Case cases[] = {
      {0x00A0, Map::kText, " "},       {0x00A4, Map::kText, nullptr},  // currency sign: none
      {0x00AD, Map::kDrop, ""},        {0x00B0, Map::kWord, "degrees"},
      {0x00BD, Map::kFraction, "1/2"}, {0x00C0, Map::kAccent, "A"},
      {0x00D7, Map::kText, "x"},       {0x00E9, Map::kAccent, "e"},
      {0x00FF, Map::kAccent, "y"},     {0x0141, Map::kAccent, "L"},
      {0x017F, Map::kText, "s"},       {0x0180, Map::kText, nullptr},
      {0x0300, Map::kCombining, ""},   {0x036F, Map::kCombining, ""},
      {0x0370, Map::kText, nullptr},   {0x2013, Map::kText, "-"},
      {0x2014, Map::kText, "--"},      {0x2016, Map::kText, nullptr},
      {0x2019, Map::kText, "'"},       {0x201D, Map::kText, "\""},
      {0x2026, Map::kText, "..."},     {0x20AC, Map::kText, "EUR"},
      {0x2500, Map::kText, "-"},       {0x2502, Map::kText, "|"},
      {0x250C, Map::kText, "+"},       {0x257F, Map::kText, "+"},
      {0x2580, Map::kText, nullptr},   {0x2603, Map::kText, nullptr},
      {0x01CE, Map::kAccent, "a"},     {0x1EBF, Map::kAccent, "e"},  // pinyin, Vietnamese
      {0x1E82, Map::kAccent, "W"},     {0x1EF9, Map::kAccent, "y"},  // Welsh
      {0x1EFA, Map::kText, nullptr},   {0xFB01, Map::kText, "fi"},
      {0xFEFF, Map::kDrop, ""},        {0xFFFD, Map::kText, nullptr},
      {0x1F600, Map::kText, nullptr},
  };
  for (const Case& c : cases) {
    const CharMap* m = findcharmap(c.c);
    if (c.text == nullptr) {
      EXPECT_EQ(m, nullptr) << std::hex << static_cast<uint32_t>(c.c);
      continue;
    }
    // Ends the test on a missing row, because the next two checks read through m.
    ASSERT_NE(m, nullptr) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_EQ(m->kind, c.kind) << std::hex << static_cast<uint32_t>(c.c);
    EXPECT_STREQ(m->text, c.text) << std::hex << static_cast<uint32_t>(c.c);
  }
}

TEST(CharMap, EveryRowIsWhatTheRulesCanRead) {
  int n = 0;
  const CharMap* rows = charmaps(&n);
  // With no rows the loop below would pass without checking anything.
  ASSERT_GT(n, 0);
  for (int i = 0; i < n; ++i) {
    const CharMap& m = rows[i];
    // Needs a non-null pointer, so kDrop and kCombining rows must carry "" and not null.
    const std::string text = m.text;
    switch (m.kind) {
      case Map::kAccent:
        // One letter; the capitals of Latin-1 and of the first extension
        // stand in rows of their own and keep their case.
        ASSERT_EQ(text.size(), 1u) << i;
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(text[0]))) << i;
        break;
      case Map::kDrop:
      case Map::kCombining: EXPECT_TRUE(text.empty()) << i; break;
      default: EXPECT_FALSE(text.empty()) << i; break;
    }
  }
  // Case kept: a capital with an accent is a capital letter.
  EXPECT_STREQ(findcharmap(0x00C9)->text, "E");
  // 0x0160 and 0x0161 are neighbours that differ only in case, so one row spanning both could not
  // pass.
  EXPECT_STREQ(findcharmap(0x0160)->text, "S");
  EXPECT_STREQ(findcharmap(0x0161)->text, "s");
  EXPECT_STREQ(findcharmap(0x0178)->text, "Y");
}

}  // namespace
}  // namespace zan
