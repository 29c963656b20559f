// Accented letters and characters without braille, as decoding leaves them
// in the input line, through the scanner and the word translator.
#include "translator/engine/accents.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/engine/scanner.h"
#include "translator/engine/test_braille.h"

namespace zan {
namespace {

// Places text as a decoded line: each letter after a "^" carries an accent
// (the "^" itself is not placed), and each "?" is a character without
// braille.
void placedecoded(TestEngine& t, const std::string& text) {
  std::string line;
  std::vector<int> accented;
  int unmapped = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size()) {
      accented.push_back(static_cast<int>(line.size()));
      line += text[++i];
    } else if (text[i] == '?') {
      line += '\x83';
      ++unmapped;
    } else {
      line += text[i];
    }
  }
  t.place(line);
  for (int p : accented) t.e.in.markaccent(p);
  t.e.in.accents = static_cast<int16_t>(accented.size());
  t.e.in.unmapped = static_cast<int16_t>(unmapped);
}

std::string decoded(TestEngine& t, const std::string& text) {
  placedecoded(t, text);
  translateline(t.eng());
  return t.outbuf();
}

TEST(Accents, TheAccentSignComesBeforeTheLetterAndTheRestIsContracted) {
  struct Case {
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"caf^e", "caf`e"},
      {"r^esum^e", "r`esum`e"},
      {"^Emile", ",`emile"},  // the capital sign before the accent sign
      {"^EMILE", ",,`emile"},
      {"Ren^ee", ",r5`ee"},      // "en" does not take in the accented letter
      {"consomm^e", "3somm`e"},  // "con" at the start still contracted
      {"th^e", "?`e"},           // no whole-word sign; "th" still
      {"^ather", "`a!r"},        // "the" is clear of the accented a
      {"n^aive", "n`aive"},
      {"^a la carte", "`a la c>te"},  // a single accented letter: no letter sign
      {"Fran^coise and Jos^e", ",fran`coise & ,jos`e"},
  };
  for (const Case& c : cases) {
    TestEngine t;
    EXPECT_EQ(decoded(t, c.text), c.want) << c.text;
  }
}

TEST(Accents, AnAccentedWordIsNoneOfTheWordsWithoutIt) {
  struct Case {
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"of ^a", "( `a"},  // not the joined "of a"
      {"of a", "(a"},
      {"to b^e", "6b`e"},     // "to" still joins; "be" is not the dropped word
      {"for th^e", "= ?`e"},  // not "for the"
  };
  for (const Case& c : cases) {
    TestEngine t;
    EXPECT_EQ(decoded(t, c.text), c.want) << c.text;
  }
}

TEST(Accents, TheWordCacheKeepsTheWordsApart) {
  TestEngine t;
  EXPECT_EQ(decoded(t, "cafe cafe"), "cafe cafe");
  EXPECT_EQ(decoded(t, "cafe caf^e cafe"), "cafe caf`e cafe");
  EXPECT_EQ(decoded(t, "caf^e"), "caf`e");
  t.e.in.accents = 0;
  std::memset(t.e.in.accent, 0, sizeof t.e.in.accent);
  EXPECT_EQ(decoded(t, "cafe"), "cafe");
}

TEST(Accents, GradeOneWritesTheLettersAsTheyAre) {
  TestEngine t;
  t.e.grade1_now = 1;
  EXPECT_EQ(decoded(t, "Ren^ee the ^a"), ",ren`ee the `a");
}

TEST(Accents, ACharacterWithoutBrailleIsThePlaceholder) {
  TestEngine t;
  EXPECT_EQ(decoded(t, "snow ? man"), std::string("sn{ ") + kNoBraille + " man");
  // Dropping the graphic characters drops none of them.
  t.e.opt.stripgraphics = 1;
  EXPECT_EQ(decoded(t, "x?y"), std::string(";x") + kNoBraille + ";y");
  // In a line that was not decoded the byte is what it always was.
  TestEngine raw;
  raw.place(
      "x\x83"
      "y");
  translateline(raw.eng());
  EXPECT_EQ(raw.outbuf(), ";x\x83;y");
}

}  // namespace
}  // namespace zan
