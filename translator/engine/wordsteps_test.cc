// The contraction steps on words chosen for the places where the search
// keeps its matches in pieces: patterns across the sixteen-letter blocks
// the matches are gathered in, at the end of a word of 40 letters, two
// matches of one length over the same letter, an except piece inside a
// long word, and letters standing past the word's end.
#include "translator/engine/wordsteps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zan {
namespace {

using wordsteps::Word;

// The word's braille; the bytes of the buffer after the word hold fill.
std::string contracted(const std::string& word, char fill = 0) {
  Word w{};
  std::memset(w.c, fill, sizeof w.c);
  std::memcpy(w.c, word.data(), word.size());
  w.n = static_cast<int>(word.size());
  wordsteps::contract(w);
  return std::string(w.c, static_cast<size_t>(w.n));
}

std::string xs(int n) { return std::string(static_cast<size_t>(n), 'x'); }

TEST(Wordsteps, MatchesAcrossBlocksAndAtTheEnd) {
  struct Case {
    std::string word, braille;
  };
  const Case cases[] = {
      {xs(13) + "the", xs(13) + "!"},                  // a word of one block
      {xs(14) + "the", xs(14) + "!"},                  // one past it
      {xs(29) + "the", xs(29) + "!"},                  // a word of two blocks
      {xs(30) + "the", xs(30) + "!"},                  // one past them
      {xs(15) + "the", xs(15) + "!"},                  // across the first block's end
      {xs(16) + "the", xs(16) + "!"},                  // at the second block's start
      {xs(31) + "ing" + xs(6), xs(31) + "+" + xs(6)},  // across the second block's end
      {xs(29) + "character", xs(29) + "\"*"},          // the longest entry, late
      {xs(37) + "and", xs(37) + "&"},                  // the last letters of 40
      {xs(36) + "with", xs(36) + ")"},
      // Of two matches of one length over one letter the leftmost is taken;
      // the other's remaining letters are searched afresh.
      {"thear", "!>"},
      {xs(20) + "thear" + xs(15), xs(20) + "!>" + xs(15)},
      {"owh", "{h"},
      {xs(33) + "owhx" + xs(3), xs(33) + "{hx" + xs(3)},
      // A longer match over a shorter one of another length.
      {xs(18) + "ofor", xs(18) + "o="},
  };
  for (const Case& c : cases) {
    ASSERT_LE(c.word.size(), 40u);
    EXPECT_EQ(contracted(c.word), c.braille) << c.word;
  }
}

TEST(Wordsteps, ExceptPieceAndStepsInALongWord) {
  // "braille" is taken before the "mother" in "osmotherapy", and the piece
  // it leaves on either side, equal to an except entry, is taken whole.
  EXPECT_EQ(contracted(xs(15) + "brailleosmotherapy"), xs(15) + "brlosmo!rapy");
  EXPECT_EQ(contracted("osmotherapybraille" + xs(22)), "osmo!rapybrl" + xs(22));
  EXPECT_EQ(contracted(xs(15) + "brailleosmotherapx"), xs(15) + "brlos\"mapx");
  // The cnt entries met deep inside except patterns, taken when the piece
  // is not the except word itself.
  const struct {
    const char* word;
    const char* braille;
  } inside[] = {
      {"autoplasmotherapy", "autoplasmo!rapy"},   {"autoplasmotherapx", "autoplas\"mapx"},
      {"ophthalmothermometer", "oph?almo!rmomet}"}, {"ophthalmothermometers", "oph?al\"mmomet}s"},
      {"homothermous", "homo!rm|s"},              {"homothermousx", "ho\"mm|sx"},
      {"diathermotherapy", "dia?emo!rapy"},       {"xdiathermotherapy", "xdia!r\"mapy"},
  };
  for (const auto& c : inside) EXPECT_EQ(contracted(c.word), c.braille) << c.word;
  // Anywhere steps late in a long word and in every block.
  EXPECT_EQ(contracted("xxxxxxxxxxxxxxblexxxxxxxxxxxxxxxxxxxxful"),
            "xxxxxxxxxxxxxx#xxxxxxxxxxxxxxxxxxxx;l");
  EXPECT_EQ(contracted(xs(10) + "ness" + xs(10) + "ness" + xs(8) + "ness"),
            xs(10) + ";s" + xs(10) + ";s" + xs(8) + ";s");
}

TEST(Wordsteps, LettersPastTheWordAreNoPartOfIt) {
  // A word whose buffer goes on with letters: a pattern they would finish
  // must not be found, whatever the word's length.
  for (int n = 1; n <= 40; ++n) {
    const std::string word = xs(n - 1) + "t";
    Word w{};
    std::memset(w.c, 0, sizeof w.c);
    std::memcpy(w.c, word.data(), word.size());
    std::memcpy(w.c + n, "he", 2);  // "the" with the word's last letter
    w.n = n;
    wordsteps::contract(w);
    EXPECT_EQ(std::string(w.c, static_cast<size_t>(w.n)), word) << n;
    EXPECT_EQ(contracted(xs(n - 1) + "a", 'r'), xs(n - 1) + "a") << n;  // "ar"
  }
}

}  // namespace
}  // namespace zan
