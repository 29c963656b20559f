// The exceptions file: loading (pieces of 44 characters, skipped lines, the
// limit of 1536 entries, files of any content) and the lookup in the word
// translator (first entry wins, lowered words, whole words only).
#include "translator/engine/exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "translator/engine/scanner.h"
#include "translator/run/test_run.h"

namespace zan {
namespace {

void load(TestRun& t, const std::string& contents) {
  t.fs.files["/prog/zan.xpt"] = contents;
  std::string err;
  dosio::TextReader fp(t.fs.open_read("/prog/zan.xpt", &err));
  getxptwords(t.z, fp);
}

std::string braille(TestRun& t, const std::string& line) {
  t.place(line);
  translateline(t.z);
  return t.outbuf();
}

std::string pattern(const TestRun& t, int i) {
  const ExceptionsTable& x = t.z.eng.exceptions;
  return x.text.data() + x.xpt[i].pattern;
}
std::string replacement(const TestRun& t, int i) {
  const ExceptionsTable& x = t.z.eng.exceptions;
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
  TestRun t;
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
  const ExceptionsTable& x = t.z.eng.exceptions;
  ASSERT_EQ(x.xptentries, 5);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"mother", "mother"}, {"cat ", " c1t"}, {"eq", "a=b"}, {"mother", "second"},
      {"last", "no line end"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pattern(t, i), expected[i].first);
    EXPECT_EQ(replacement(t, i), expected[i].second);
  }
}

TEST(Getxptwords, LongLinesAreReadIn44CharacterPieces) {
  TestRun t;
  const std::string exact = "word=" + std::string(39, 'r');        // 44 characters
  const std::string longer = "long=" + std::string(39, 'r') + "tail=end";  // 52
  const std::string three = "p1=" + std::string(41, 'x') + "p2=" + std::string(41, 'y') + "p3=z";
  load(t, exact + "\n" + longer + "\n" + three + "\n" + std::string(200, '=') + "\n");
  const ExceptionsTable& x = t.z.eng.exceptions;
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
  TestRun t;
  std::string file;
  for (int i = 0; i < 1600; ++i) file += "w" + std::to_string(i) + "=x\n";
  load(t, file);
  EXPECT_EQ(t.z.eng.exceptions.xptentries, 1536);
  EXPECT_EQ(pattern(t, 1535), "w1535");
}

TEST(Getxptwords, AnyContentLoadsWithoutHarm) {
  std::string binary;
  for (int i = 0; i < 20000; ++i) binary += static_cast<char>((i * 37 + i / 7) & 0xff);
  for (const std::string& contents : {std::string(), std::string("\n\n\n"), std::string(100000, 'x'),
                                      std::string(5000, '='), binary}) {
    TestRun t;
    load(t, contents);
    EXPECT_LE(t.z.eng.exceptions.xptentries, 1536);
    EXPECT_EQ(t.z.eng.exceptions.xpt.size(), t.z.eng.exceptions.xptentries);
    // Translation with whatever was loaded stays within the output line.
    EXPECT_LE(braille(t, "any word at all").size(), 16383u);
  }
}

TEST(Exceptions, LookupInTheWordTranslator) {
  TestRun t;
  load(t,
       "mother=mother\n"
       "Father=xyz\n"
       "of=OF\n"
       "to=TO\n"
       "b=but\n"
       "cat = c1t\n"
       "house=first\n"
       "house=second\n"
       "a=never\n"
       "mothers=ms\n");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"mother", "mother"},      {"Mother", ",mother"},   {"father", "\"f"},
      {"Father", ",\"f"},        {"of course", "OF c|rse"}, {"of the", "(!"},
      {"to go", "6g"},           {"go to", "g TO"},       {"b", ";but"},
      {"cat", "cat"},            {"house", "first"},      {"a", "a"},
      {"grandmother", "gr&\"m"}, {"mothers", "ms"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(braille(t, in), out) << "input: " << in;
  t.z.set.grade1 = 1;
  EXPECT_EQ(braille(t, "house"), "house");
}

TEST(Exceptions, FullTableGivesTheSameFirstEntryResult) {
  // A file of 1536 entries, the pattern "mother" appearing late and twice:
  // the lookup finds the first of them among all the others.
  TestRun t;
  std::string file;
  for (int i = 0; i < 1500; ++i) file += "x" + std::string(1 + i % 30, static_cast<char>('a' + i % 26)) + std::to_string(i) + "=q\n";
  file += "mother=m1\nmother=m2\n";
  for (int i = 0; i < 40; ++i) file += "tail" + std::to_string(i) + "=t\n";
  load(t, file);
  EXPECT_EQ(t.z.eng.exceptions.xptentries, 1536);
  EXPECT_EQ(braille(t, "mother brother"), "m1 bro!r");
}

TEST(Exceptions, ReplacementsNeverOverrunTheOutputLine) {
  TestRun t;
  load(t, "q=" + std::string(42, '%') + "\n");
  std::string line;
  while (line.size() < 8180) line += "Q ";
  EXPECT_EQ(braille(t, line).size(), 16383u);
}

}  // namespace
}  // namespace zan
