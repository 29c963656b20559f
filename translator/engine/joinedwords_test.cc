// Joined words: the groups with "the" and "a", the one-cell words attached to
// what follows, the dropped words, and the look-ahead that stays on the line.
#include "translator/engine/joinedwords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "translator/engine/inputline.h"
#include "translator/engine/scanner.h"
#include "translator/engine/test_braille.h"

namespace zan {
namespace {

TEST(Joinedwords, Groups) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"of the", "(!"},
      {"of a", "(a"},
      {"and the", "&!"},
      {"and a", "&a"},
      {"for the", "=!"},
      {"for a", "=a"},
      {"with the", ")!"},
      {"with a", ")a"},
      {"to his", "6his"},
      {"to be", "6be"},
      {"to the", "6!"},
      {"into in", "96in"},
      {"by 5 people", "0#e p"},
      {"Of the", ",(!"},
      {"of The", "( ,!"},
      {"of course", "( c|rse"},
      {"to his house", "6his h|se"},
      {"to His", "6,8"},
      {"to go", "6g"},
      {"into the room", "96! room"},
      {"by the way", "0! way"},
      {"to\tgo", "6  g"},
      {"by, then", "by1 !n"},
      {"stand by.", "/& by4"},
      {"by 5", "by #e"},
      {"to his were", "6his 7"},
      // Both dropped words of one first letter, each of which on its own
      // is written as a whole word.
      {"to were", "6were"},
      {"to was", "6was"},
      {"of   the", "(!"},
      {"of  a b", "(a ;b"},
      {"to 5", "to #e"},
      {"to to", "6to"},
      {"end to", "5d to"},
      {"the of", "! ("},
      {"ofthe", "(!"},
      {"of them", "( !m"},
      {"to theory", "6!ory"},
      {"with 3 a", ") #c a"},
      // A capital after the small letters starts a word of its own.
      {"of theM", "(!;,m"},
      {"and aB", "&a;,b"},
      {"to hisWay", "6his,way"},
      {"into enoughx", "965|<x"},
      {"to  Be", "6,2"},
      // With no word after it on the line a joining word stays as it is.
      {"of .", "( 4"},
      {"and   ", "& "},
      {"with 5", ") #e"},
      {"for,", "=1"},
  };
  for (const auto& [in, out] : cases) {
    TestEngine t;
    EXPECT_EQ(braille(t, in), out) << "input: " << in;
  }
}

// The word after a joining word is read eight bytes at once well inside
// the line's buffer and a byte at a time near its end: at every place near
// the end it comes out as it does at the start of a line.
TEST(Joinedwords, SameNearTheEndOfTheBuffer) {
  const std::vector<std::string> tails = {"of the", "of thee", "of a",    "of ab",  "and the",
                                          "with a", "to his",  "to hiss", "into in", "for,"};
  for (const std::string& tail : tails) {
    TestEngine u;
    const std::string alone = braille(u, tail);
    for (int end = InputLine::kSize - 14; end <= InputLine::kSize - 1; ++end) {
      // Words of one letter up to the tail, a second blank where one more
      // character is wanted.
      std::string line;
      while (static_cast<int>(line.size() + tail.size()) + 2 <= end) line += "a ";
      if (static_cast<int>(line.size() + tail.size()) < end) line += " ";
      line += tail;
      ASSERT_EQ(static_cast<int>(line.size()), end);
      TestEngine t;
      const std::string out = braille(t, line);
      EXPECT_EQ(out.substr(out.size() - alone.size()), alone) << tail << " ending at " << end;
    }
  }
}

TEST(Joinedwords, LookAheadStaysOnTheLine) {
  TestEngine t;
  EXPECT_EQ(braille(t, "a friend of"), "a fr (");
  EXPECT_EQ(braille(t, "the house"), "! h|se");
}

// The word after a joining word is consumed (and counted) only when it
// joins; otherwise the scanner finds it where it was.
TEST(Joinedwords, TheNextWordIsConsumedOnlyWhenItJoins) {
  // The word as the translators hold it: zero after it.
  const char of[8] = "of";
  TestEngine t;
  t.place("of  the tea");
  t.e.in.iptr = 2;
  const int32_t words = t.e.wordcount;
  EXPECT_EQ(specialwordhandler(t.eng(), of), 1);
  EXPECT_EQ(t.e.in.iptr, 7);
  EXPECT_EQ(t.e.wordcount, words + 1);
  EXPECT_EQ(t.outbuf(), "(!");
  EXPECT_EQ(islastword(t.eng()), 0);
  t.e.in.iptr = 10;  // the last letter still counts
  EXPECT_EQ(islastword(t.eng()), 0);
  t.e.in.iptr = 11;
  EXPECT_EQ(islastword(t.eng()), 1);

  TestEngine u;
  u.place("of  tea x");
  u.e.in.iptr = 2;
  EXPECT_EQ(specialwordhandler(u.eng(), of), 0);
  EXPECT_EQ(u.e.in.iptr, 2);
  EXPECT_EQ(u.e.wordcount, 0);
  EXPECT_EQ(u.outbuf(), "");
}

// Only the seven words join: words near them in letters or length, and the
// empty word, are left alone, and nothing after them is consumed.
TEST(Joinedwords, OnlyTheSevenJoin) {
  const char* const words[] = {"",    "o",    "f",   "an",   "fo",   "wit",  "t",    "int",
                               "b",   "ofx",  "andy", "form", "withe", "tot", "intox", "bye",
                               "fro", "toin", "yb",  "nda",  "ot",   "ofof", "into0"};
  for (const char* w : words) {
    char word[16] = {};
    std::strcpy(word, w);
    TestEngine t;
    t.place(" the his 5");
    EXPECT_EQ(specialwordhandler(t.eng(), word), 0) << w;
    EXPECT_EQ(t.e.in.iptr, 0) << w;
    EXPECT_EQ(t.outbuf(), "") << w;
    EXPECT_FALSE(joiningword(word)) << w;
  }
  for (const char* w : {"of", "and", "for", "with", "to", "into", "by"}) {
    char word[16] = {};
    std::strcpy(word, w);
    EXPECT_TRUE(joiningword(word)) << w;
  }
}

TEST(Joinedwords, JoinedWordGetsNoIndicator) {
  TestEngine t;
  t.e.italix = 1;
  EXPECT_EQ(braille(t, "to go to 5 me"), ".6g .6#e me");
  EXPECT_EQ(t.e.scan.joinedword, 0);
}

TEST(Joinedwords, NotInGradeOne) {
  TestEngine t;
  t.e.grade1_now = 1;
  EXPECT_EQ(braille(t, "of the to go by 5"), "of the to go by #e");
}

}  // namespace
}  // namespace zan
