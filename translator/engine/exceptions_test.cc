// The exceptions file: loading (pieces of 44 characters, skipped lines, the
// limit of 1536 entries, files of any content) and the lookup in the word
// translator (first entry wins, lowered words, whole words only).
#include "translator/engine/exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "translator/engine/scanner.h"
#include "translator/engine/test_braille.h"

namespace zan {
namespace {

void load(TestEngine& t, const std::string& contents) {
  t.fs.files["/prog/zan.xpt"] = contents;
  std::string err;
  dosio::TextReader fp(t.fs.open_read("/prog/zan.xpt", &err));
  getxptwords(t.e, fp);
}

std::string pattern(const TestEngine& t, int i) {
  const ExceptionsTable& x = t.e.exceptions;
  return x.text.data() + x.xpt[i].pattern;
}
std::string replacement(const TestEngine& t, int i) {
  const ExceptionsTable& x = t.e.exceptions;
  return x.text.data() + x.xpt[i].replacement;
}

TEST(Strparse, SplitsAtTheFirstEquals) {
  struct C {
    const char* line;
    const char* left;
    const char* right;
  };
  for (const C& c : {C{"cat=c1t", "cat", "c1t"}, C{"a=b=c", "a", "b=c"}, C{"plain", "plain", ""},
                     C{"=x", "", "x"}, C{"x=", "x", ""}, C{"", "", ""}}) {
    char l[45], r[45];
    strparse(c.line, l, r);
    EXPECT_STREQ(l, c.left) << c.line;
    EXPECT_STREQ(r, c.right) << c.line;
  }
}

TEST(Getxptwords, LinesEntriesAndSkippedLines) {
  TestEngine t;
  load(t,
       "mother=mother\r\n"
       "\r\n"
       "no equals here\n"
       "=empty pattern\n"
       "empty replacement=\n"
       "cat = c1t\n"
       "eq=a=b\n"
       "mother=second\n"
       "last=no line end");
  const ExceptionsTable& x = t.e.exceptions;
  ASSERT_EQ(x.xptentries, 5);
  const std::vector<std::pair<std::string, std::string>> expected = {{"mother", "mother"},
                                                                     {"cat ", " c1t"},
                                                                     {"eq", "a=b"},
                                                                     {"mother", "second"},
                                                                     {"last", "no line end"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pattern(t, i), expected[i].first);
    EXPECT_EQ(replacement(t, i), expected[i].second);
  }
}

TEST(Getxptwords, LongLinesAreReadIn44CharacterPieces) {
  TestEngine t;
  const std::string exact = "word=" + std::string(39, 'r');                // 44 characters
  const std::string longer = "long=" + std::string(39, 'r') + "tail=end";  // 52
  const std::string three = "p1=" + std::string(41, 'x') + "p2=" + std::string(41, 'y') + "p3=z";
  load(t, exact + "\n" + longer + "\n" + three + "\n" + std::string(200, '=') + "\n");
  const ExceptionsTable& x = t.e.exceptions;
  ASSERT_EQ(x.xptentries, 6);
  EXPECT_EQ(pattern(t, 0), "word");
  EXPECT_EQ(replacement(t, 0), std::string(39, 'r'));
  EXPECT_EQ(replacement(t, 1), std::string(39, 'r'));
  EXPECT_EQ(pattern(t, 2), "tail");
  EXPECT_EQ(replacement(t, 2), "end");
  EXPECT_EQ(pattern(t, 4), "p2");
  EXPECT_EQ(replacement(t, 4), std::string(41, 'y'));
  EXPECT_EQ(pattern(t, 5), "p3");
}

TEST(Getxptwords, AtMost1536Entries) {
  TestEngine t;
  std::string file;
  for (int i = 0; i < 1600; ++i) file += "w" + std::to_string(i) + "=x\n";
  load(t, file);
  EXPECT_EQ(t.e.exceptions.xptentries, 1536);
  EXPECT_EQ(pattern(t, 1535), "w1535");
}

TEST(Getxptwords, AnyContentLoadsWithoutHarm) {
  std::string binary;
  for (int i = 0; i < 20000; ++i) binary += static_cast<char>((i * 37 + i / 7) & 0xff);
  struct C {
    std::string contents;
    int entries;  // -1: whatever the bytes happen to give
  };
  const std::vector<C> cases = {
      {"", 0},
      {"\n\n\n", 0},
      {"a comment\n# another one\n; and a third\n", 0},
      {std::string(100000, 'x'), 0},
      {std::string(5000, '='), 0},
      // A NUL ends the text of its piece; what follows it in the piece is lost.
      {std::string("cat=c1t\0junk\ndog=d", 18) + "\n", 2},
      {binary, -1},
  };
  for (const C& c : cases) {
    TestEngine t;
    load(t, c.contents);
    const ExceptionsTable& x = t.e.exceptions;
    if (c.entries >= 0) {
      EXPECT_EQ(x.xptentries, c.entries) << "file of " << c.contents.size() << " bytes";
    }
    EXPECT_LE(x.xptentries, 1536);
    EXPECT_EQ(x.xpt.size(), x.xptentries);
    // Translation with whatever was loaded stays within the output line.
    EXPECT_LE(braille(t, "any word at all").size(), 16383u);
  }
}

TEST(Exceptions, LookupInTheWordTranslator) {
  TestEngine t;
  load(t, std::string("mother=mother\n"
                      "Father=xyz\n"
                      "of=OF\n"
                      "to=TO\n"
                      "b=but\n"
                      "cat = c1t\n"
                      "house=first\n"
                      "house=second\n"
                      "a=never\n"
                      "mothers=ms\n") +
              std::string(41, 'x') + "=long\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"mother", "mother"},
      {"Mother", ",mother"},
      {"father", "\"f"},
      {"Father", ",\"f"},
      {"of course", "OF c|rse"},
      {"of the", "(!"},
      {"to go", "6g"},
      {"go to", "g TO"},
      {"b", ";but"},
      {"cat", "cat"},
      {"house", "first"},
      {"a", "a"},
      {"grandmother", "gr&\"m"},
      {"mothers", "ms"},
      // A word has at most 40 letters, so a 41-letter pattern never matches.
      {std::string(41, 'x'), std::string(40, 'x') + ";x"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(braille(t, in), out) << "input: " << in;
  t.e.grade1_now = 1;
  EXPECT_EQ(braille(t, "house"), "house");
}

// Words are passed over by their length and first letter before being
// hashed: every length up to the longest a word can have, any first
// character, and words that share only one of the two with a pattern.
TEST(Exceptions, LookupByLengthAndFirstLetter) {
  TestEngine t;
  const std::string forty = std::string(39, 'q') + "z";
  load(t, "ab=1\nzebra=2\n" + forty + "=3\n9ab=4\nZebra=5\n");
  const std::vector<std::pair<std::string, const char*>> cases = {
      {"ab", "1"},
      {"zebra", "2"},
      {forty, "3"},
      {"ac", nullptr},
      {"bb", nullptr},
      {"zebras", nullptr},
      {"aebra", nullptr},
      {"zebrz", nullptr},
      {"9ab", "4"},
      {"Zebra", "5"},
      {std::string(39, 'q'), nullptr},
  };
  for (const auto& [word, want] : cases) {
    const char* got = xptlookup(t.e, word.data(), static_cast<int>(word.size()));
    if (want == nullptr)
      EXPECT_EQ(got, nullptr) << word;
    else
      EXPECT_STREQ(got, want) << word;
  }
}

TEST(Exceptions, FullTableGivesTheSameFirstEntryResult) {
  // A file of 1536 entries, the pattern "mother" appearing late and twice:
  // the lookup finds the first of them among all the others.
  TestEngine t;
  std::string file;
  for (int i = 0; i < 1500; ++i)
    file +=
        "x" + std::string(1 + i % 30, static_cast<char>('a' + i % 26)) + std::to_string(i) + "=q\n";
  file += "mother=m1\nmother=m2\n";
  for (int i = 0; i < 40; ++i) file += "tail" + std::to_string(i) + "=t\n";
  load(t, file);
  EXPECT_EQ(t.e.exceptions.xptentries, 1536);
  EXPECT_EQ(braille(t, "mother brother"), "m1 bro!r");
}

TEST(Exceptions, ReplacementsNeverOverrunTheOutputLine) {
  TestEngine t;
  load(t, "q=" + std::string(42, '%') + "\n");
  std::string line;
  while (line.size() < 8180) line += "Q ";
  EXPECT_EQ(braille(t, line).size(), 16383u);
}

// 32-bit FNV-1a over the 4096 slots of the index: a hash without a key,
// which a file can aim at.
uint32_t unkeyed_slot(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h & (ExceptionsTable::kSlots - 1);
}

// The longest run of occupied slots, counted round the end of the index:
// what a lookup landing at its start walks before it finds an empty slot.
int longest_chain(const ExceptionsTable& x) {
  const int n = static_cast<int>(x.slots.size());
  int longest = 0;
  int run = 0;
  for (int i = 0; i < 2 * n; ++i) {
    run = x.slots[static_cast<size_t>(i % n)] != 0 ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest > n ? n : longest;
}

// A file of 1536 patterns chosen to share one slot of an unkeyed hash would
// make one chain of 1536 that every such lookup walks.  The index is keyed
// afresh for each table, so the same file spreads like any other: no chain
// comes near its length (at this load a chain of 100 has a chance below
// one in 10^11), every entry is found, and the first of a repeated pattern
// still wins.
TEST(Exceptions, PatternsAimedAtOneSlotMakeNoLongChain) {
  std::vector<std::string> aimed;
  std::string file;
  const uint32_t target = unkeyed_slot("qzaaaaa");
  for (uint32_t i = 0; aimed.size() < ExceptionsTable::kMaxEntries - 1; ++i) {
    std::string w = "qz";
    for (uint32_t k = i, d = 0; d < 5; ++d, k /= 26) w.push_back(static_cast<char>('a' + k % 26));
    if (unkeyed_slot(w) != target) continue;
    aimed.push_back(w);
    file += w + "=" + w + "#\n";
  }
  file += aimed[0] + "=second\n";  // never wins over the first
  ASSERT_EQ(aimed.size() + 1, size_t{ExceptionsTable::kMaxEntries});

  for (int table = 0; table < 3; ++table) {
    TestEngine t;
    load(t, file);
    const ExceptionsTable& x = t.e.exceptions;
    ASSERT_EQ(x.xptentries, ExceptionsTable::kMaxEntries);
    EXPECT_LT(longest_chain(x), 100);
    for (const std::string& w : aimed) {
      const char* r = xptlookup(t.e, w.data(), static_cast<int>(w.size()));
      ASSERT_NE(r, nullptr) << w;
      EXPECT_EQ(std::string(r), w + "#");
    }
    EXPECT_EQ(xptlookup(t.e, "qzzzzzz", 7), nullptr);
  }
}

}  // namespace
}  // namespace zan
