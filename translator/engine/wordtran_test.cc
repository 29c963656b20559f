// The word translator: the order of its decisions, the rule steps, the
// contraction search with its tie-breaks and the exceptions to it, and the
// built-in tables themselves.
#include "translator/engine/wordtran.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "translator/engine/brailleline.h"
#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"
#include "translator/engine/test_braille.h"
#include "translator/engine/wordsteps.h"

namespace zan {
namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

void expect_all(const Cases& cases, int grade1 = 0) {
  for (const auto& [in, out] : cases) {
    TestEngine t;
    t.e.grade1_now = static_cast<int16_t>(grade1);
    EXPECT_EQ(braille(t, in), out) << "input: " << in;
  }
}

TEST(Translateword, WorkedResults) {
  expect_all({
      {"mother", "\"m"},
      {"together", "tgr"},
      {"anti", "anti"},
      {"reader", "r1d}"},
      {"table", "ta#"},
      {"offer", "(f}"},
      {"become", "2come"},
      {"being", "be+"},
      {"discover", "4cov}"},
      {"contest", "3te/"},
      {"nation", "n,n"},
      {"friendly", "frly"},
      {"eggs", "e7s"},
      {"really", "re,y"},
      {"peas", "p1s"},
      {"idea", "idea"},
      {"beach", "b1*"},
      {"unquestionable", "un\"qa#"},
      {"chemotherapy", "*emo!rapy"},
      {"thermotherapy", "!rmo!rapy"},
      {"brother", "bro!r"},
      {"bookkeeper", "bookkeep}"},
      {"behave", "2have"},
      {"betterment", "bett};t"},
      {"disable", "4a#"},
      {"immediately", "immly"},
  });
}

TEST(Translateword, TableConsequences) {
  expect_all({
      // Longest first, then leftmost, then table order; pieces searched afresh.
      {"reason", "r1son"},
      {"reasons", "r1sons"},
      {"grandmother", "gr&\"m"},
      {"whatever", ":at\"e"},
      {"antinomy", "antinomy"},
      {"multinational", "multin,nal"},
      {"electrotherapy", "electro!rapy"},
      {"stand", "/&"},
      {"st", "st"},
      {"whose", "~:"},
      {"ourselves", "|rvs"},
      {"accordingly", "acly"},
      {"react", "react"},
      {"each", "ea*"},
      {"ebb", "ebb"},
      {"rubber", "ru2}"},
      {"beef", "beef"},
      {"beta", "beta"},
      {"disk", "disk"},
      {"disks", "disks"},
      {"ch", "ch"},
      // "real" is both in cnt and in except; a piece equal to an except
      // pattern is taken whole: "seas" inside "overseas" is a right piece.
      {"real", "r1l"},
      {"overseas", "ov}s1s"},
      {"thermotherapies", "!rmo!rapies"},
      {"wherever", ":]\"e"},
      {"alltogether", "alt"},
  });
}

TEST(Translateword, RuleSteps) {
  expect_all({
      {"able", "a#"},  // "ble" anywhere but at the first letter
      {"blend", "bl5d"},
      {"bleble", "ble#"},
      {"coffee", "c(fee"},  // "off" first: the "ff" is then protected
      {"scoff", "sc(f"},
      {"combat", "-bat"},
      {"concert", "3c}t"},
      {"dismay", "4may"},
      {"com", "com"},  // below 4 letters no beginning-of-word rule
      {"friends", "frs"},
      {"mistaken", "mistaken"},
      {"questions", "\"qs"},
      {"immediateness", "imm;s"},
      {"unquestioned", "un\"q$"},
      {"song", "s;g"},
      {"ongoing", "ongo+"},
      {"wonderful", "wond};l"},
      {"pity", "p;y"},
      {"distance", "4t.e"},
      {"silence", "sil;e"},
      {"finally", "f9,y"},
      {"useless", "use.s"},
      {"sadness", "sad;s"},
      {"around", ">.d"},
      {"mount", "m.t"},
      {"mission", "mis.n"},
      {"station", "/,n"},
      {"motion", "mo;n"},
      {"abbey", "a2ey"},
      {"account", "a3.t"},
      {"middle", "mi4le"},
      {"effort", "e6ort"},
      {"rugged", "ru7$"},
      {"odd", "odd"},
      {"beeline", "beel9e"},
      {"bedeck", "2deck"},
      {"beginner", "2g9n}"},
      {"betray", "2tray"},
      {"fevered", "fev}$"},
      {"bestrew", "2/rew"},
      {"bedevilled", "2devill$"},
      {"befriended", "2fr$"},
      {"react", "react"},
      {"preach", "prea*"},
      {"reach", "rea*"},
      {"beast", "b1/"},
      {"sea", "sea"},
      {"became", "2came"},
      {"beyonder", "2yond}"},
      {"bean", "b1n"},
  });
}

TEST(Translateword, SingleLettersCapitalsAndApostrophes) {
  expect_all({
      {"a i A I", "a i ,A ,I"},
      {"x b X", ";x ;b ;,x"},
      {"Mother USA", ",\"m ,,usa"},
      // The signs belong to each occurrence, the contraction to the word.
      {"Mother mother MOTHER Mother", ",\"m \"m ,,\"m ,\"m"},
      {"it's don't I'd", "x's don't ,I'd"},
      {"o'Brien", ";o',bri5"},
  });
}

TEST(Translateword, GradeOne) {
  expect_all(
      {
          {"mother and the", "mother and the"},
          {"Of the", ",of the"},
          {"x USA", ";x ,,usa"},
      },
      1);
}

TEST(Translateword, LetterSignBelongsToTheWordAfterTheNumber) {
  expect_all({
      {"5th and b", "#e;? & ;b"},
      {"2nd b", "#b;nd ;b"},
      {"3a b", "#c;a ;b"},
  });
}

// The building blocks on C strings, as the tests use them.
using wordsteps::Word;

Word load(const char* s) {
  Word w{};
  w.n = static_cast<int>(std::strlen(s));
  std::memcpy(w.c, s, static_cast<size_t>(w.n) + 1);
  return w;
}

void wordtran(const char* word, char* dest) {
  int n = static_cast<int>(std::strlen(word));
  if (n > wordsteps::kWordMax) n = wordsteps::kWordMax;
  dest[wordsteps::search(word, n, dest, wordsteps::kWordMax)] = 0;
}

void sethighbits(char* s) {
  for (; *s; ++s) *s = static_cast<char>(*s | wordsteps::kMark);
}

void clearhighbits(char* s) {
  for (; *s; ++s) *s = static_cast<char>(*s & 0x7f);
}

std::string anywhere(const char* word, const char* pat, const char* rep) {
  Word w = load(word);
  wordsteps::anywhere(w, 0, w.n, pat, rep);
  clearhighbits(w.c);
  return std::string(w.c, static_cast<size_t>(w.n));
}

std::string prefix(const char* word, const char* pat, const char* rep) {
  Word w = load(word);
  wordsteps::prefix(w, pat, rep);
  return std::string(w.c, static_cast<size_t>(w.n));
}

std::string do_be(const char* word) {
  Word w = load(word);
  wordsteps::do_be(w);
  return std::string(w.c, static_cast<size_t>(w.n));
}

// The braille is followed by zeros, whatever stood there before, for as
// many bytes as the translator's write of fixed size takes (or to the end
// of the buffer): with an except entry taken, with "be" closed up, and at
// the longest word.
TEST(Wordtran, ContractLeavesZerosAfterTheBraille) {
  const char* const words[] = {"x", "mother", "real", "beatrice", "behave", "ophthalmothermometer",
                               "lampsathirdhighchrjdgsofawivesbehindthat"};
  for (const char* word : words) {
    Word w{};
    std::memset(w.c, 'x', sizeof w.c);
    w.n = static_cast<int>(std::strlen(word));
    std::memcpy(w.c, word, static_cast<size_t>(w.n));
    wordsteps::contract(w);
    char alone[wordsteps::kWork] = {};
    std::strcpy(alone, word);
    contractword(alone);
    EXPECT_EQ(std::string(w.c, static_cast<size_t>(w.n)), alone) << word;
    for (int k = w.n; k < wordsteps::kWork && k < w.n + kFixedWord; ++k)
      EXPECT_EQ(w.c[k], 0) << word << " at " << k;
  }
}

TEST(Wordtran, SearchOnItsOwn) {
  const Cases cases = {
      {"", ""}, {"x", "x"}, {"mother", "\xa2\xed"}, {"zzz", "zzz"}, {"thermotherapy", "!rmo!rapy"},
  };
  for (const auto& [in, out] : cases) {
    char dest[41];
    wordtran(in.c_str(), dest);
    EXPECT_EQ(std::string(dest), out) << in;
  }
  // Marked characters never match a pattern.
  char word[41] = "moth";
  sethighbits(word);
  std::strcat(word, "er");
  char dest[41];
  wordtran(word, dest);
  clearhighbits(dest);
  EXPECT_STREQ(dest, "moth}");
  // Longer than a word can be: cut, never overrun.
  std::string longer(200, 'e');
  wordtran(longer.c_str(), dest);
  EXPECT_EQ(std::strlen(dest), 40u);
}

TEST(Wordtran, StepRoutinesOnTheirOwn) {
  EXPECT_EQ(anywhere("bubble", "BB", "2"), "bu2le");         // anywhere steps fold case
  EXPECT_EQ(anywhere("abcabc", "abc", "xyzw"), "xyzwxyzw");  // a longer replacement is allowed
  EXPECT_EQ(prefix("Better", "better", "bett}"), "Better");  // prefixes compare exactly
  EXPECT_EQ(prefix("better", "better", "bett}")[0], static_cast<char>('b' | 0x80));  // marked
  EXPECT_EQ(do_be("be"), "be");
  EXPECT_EQ(do_be("beam"), "beam");
  EXPECT_EQ(do_be("become"), "2come");
}

TEST(Tables, GroupsHoldPatternsOfTheirLengthAndEndEmpty) {
  for (const auto* table : {cnt, words}) {
    for (int g = 0; g < kGroups; ++g) {
      int s = 0;
      for (; s < kGroupSlots && !table[g][s].pattern.empty(); ++s) {
        const std::string_view p = table[g][s].pattern;
        EXPECT_EQ(p.size(), static_cast<size_t>(g + 2)) << p;
        for (char c : p) EXPECT_TRUE(c >= 'a' && c <= 'z') << p;
        EXPECT_LE(table[g][s].replacement.size(), p.size()) << p;
      }
      EXPECT_LT(s, kGroupSlots);
    }
  }
  const int cnt_sizes[kGroups] = {14, 7, 19, 13, 6, 6, 3, 2, 0, 0, 0};
  const int words_sizes[kGroups] = {10, 14, 22, 23, 20, 21, 10, 16, 5, 3, 0};
  for (int g = 0; g < kGroups; ++g) {
    int nc = 0, nw = 0;
    while (!cnt[g][nc].pattern.empty()) ++nc;
    while (!words[g][nw].pattern.empty()) ++nw;
    EXPECT_EQ(nc, cnt_sizes[g]) << "cnt group " << g;
    EXPECT_EQ(nw, words_sizes[g]) << "words group " << g;
  }
  int ne = 0;
  while (!except[ne].pattern.empty()) ++ne;
  EXPECT_EQ(ne, 29);
}

}  // namespace
}  // namespace zan
