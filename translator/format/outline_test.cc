#include "translator/format/outline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "translator/format/format_fixture.h"

namespace zan {
namespace {

using fmt_test::abcd;
using fmt_test::Fmt;
using fmt_test::lines;
using fmt_test::sp;

std::string x(int n) { return std::string(n, 'x'); }

struct ParagraphCase {
  const char* name;
  int r_margin;
  int l_margin;
  int maxblank;
  std::vector<std::string> input;  // the braille of each input line
  std::string expected;
  int midline_after;
};

// Cases are named in the test's own name; printing the name alone keeps the
// listing of tests readable.
void PrintTo(const ParagraphCase& c, std::ostream* os) { *os << c.name; }

class Paragraphs : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(Paragraphs, WritesExactBytes) {
  const ParagraphCase& c = GetParam();
  Fmt f;
  f.z.set.r_margin = static_cast<int16_t>(c.r_margin);
  f.z.set.l_margin = static_cast<int16_t>(c.l_margin);
  f.z.set.maxblank = static_cast<int16_t>(c.maxblank);
  for (const auto& l : c.input) f.send(l);
  EXPECT_EQ(f.out(), c.expected);
  EXPECT_EQ(f.z.out.midline, c.midline_after);
  EXPECT_STREQ(f.z.out.outbuf, "");
}

INSTANTIATE_TEST_SUITE_P(
    Reflow, Paragraphs,
    ::testing::Values(
        ParagraphCase{"ShortLine", 30, 0, 2, {x(29)}, lines({x(29)}), 0},
        ParagraphCase{"ExactWidthIsWrittenWhole", 30, 0, 2, {x(30)}, lines({x(30)}), 0},
        ParagraphCase{"LongLineBreaksAtLastSpaceAndPends", 30, 0, 2, {abcd(7)},
                      lines({abcd(6)}) + "abcd ", 1},
        ParagraphCase{"LongWordIsCutHard", 30, 0, 2, {x(35)}, lines({x(30)}) + "xxxxx ", 1},
        ParagraphCase{"CutAtWidthLosesNothing", 30, 0, 2, {x(31)}, lines({x(30)}) + "x ", 1},
        ParagraphCase{"ShortLineKeepsItsLeadingSpaces", 30, 0, 2, {"  abc"}, lines({"  abc"}), 0},
        ParagraphCase{"LongLineDropsSpacesAtItsStart", 30, 0, 2, {"   " + x(28)}, lines({x(28)}), 0},
        ParagraphCase{"LongThenShortJoins", 30, 0, 2, {abcd(7), "eee fff"},
                      lines({abcd(6), "abcd eee fff"}), 0},
        ParagraphCase{"RestOfShortLineGetsItsOwnLine", 30, 0, 2, {abcd(7), abcd(6)},
                      lines({abcd(6), abcd(6), "abcd "}), 0},
        ParagraphCase{"TwoLongLinesRunOn", 30, 0, 2, {abcd(7), abcd(7)},
                      lines({abcd(6), abcd(6)}) + "abcd abcd ", 1},
        ParagraphCase{"FirstWordDoesNotFitOnPendingLine", 30, 0, 2,
                      {abcd(6) + " " + abcd(5), x(10)},
                      lines({abcd(6), abcd(5) + " ", x(10) + " "}), 0},
        ParagraphCase{"PendingThenEmptyLine", 30, 0, 2, {abcd(7), ""},
                      lines({abcd(6), "abcd ", ""}), 0},
        ParagraphCase{"BlankLinesAreLimited", 30, 0, 2, {"a", "", "", "", "b"},
                      lines({"a", "", "", "b"}), 0},
        ParagraphCase{"NoBlankLinesButPendingLineEnded", 30, 0, 0, {abcd(7), "", "", ""},
                      lines({abcd(6), "abcd "}), 0},
        ParagraphCase{"NegativeBlankLimit", 30, 0, -3, {"", "a", ""}, lines({"a"}), 0},
        ParagraphCase{"LeftMarginOnEveryLine", 30, 5, 2, {abcd(7), "ee"},
                      lines({sp(5) + abcd(6), sp(5) + "abcd ee"}), 0},
        ParagraphCase{"NegativeLeftMarginWritesNoSpaces", 30, -4, 2, {"ab"}, lines({"ab"}), 0},
        ParagraphCase{"WidthZeroBreaksAsOneCell", 0, 0, 2, {"ab cd"},
                      lines({"a", "b", "c", "d"}), 0},
        ParagraphCase{"NegativeWidthBreaksAsOneCell", -5, 0, 2, {"ab cd"},
                      lines({"a", "b", "c", "d"}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stringout, CentredLineDoesNotResetBlankCount) {
  Fmt f;
  f.z.set.maxblank = 1;
  f.send("");
  f.z.run.directive = 1;
  f.send("ab");
  f.z.run.directive = 0;
  f.send("");
  EXPECT_EQ(f.out(), lines({"", sp(14) + "ab"}));
}

// The limit holds however long the run of empty lines, also for the
// largest limit a setting can give.
TEST(Stringout, LongRunOfEmptyLinesNeverWrapsTheBlankCount) {
  for (int limit : {2, 32767}) {
    Fmt f;
    f.z.set.maxblank = static_cast<int16_t>(limit);
    for (int i = 0; i < 70000; ++i) f.send("");
    f.send("a");
    std::string want;
    for (int i = 0; i < limit; ++i) want += "\r\n";
    EXPECT_EQ(f.out(), want + "a\r\n") << limit;
  }
}

TEST(Sendline, UnformattedWritesEachLineAsItStands) {
  Fmt f;
  f.z.set.format = 0;
  f.z.set.pagination = 1;
  f.z.set.pagelength = 2;
  f.z.set.l_margin = 3;
  f.send(x(200));
  f.send("");
  f.send("  a");
  EXPECT_EQ(f.out(), lines({x(200), "", "  a"}));
  EXPECT_EQ(f.z.pg.l_count, 0);
}

TEST(Outchr, RefusesCharactersBeyondTheBuffer) {
  Fmt f;
  for (int i = 0; i < 20000; ++i) outchr(f.z, 'a');
  EXPECT_EQ(f.z.out.optr, OutputLine::kSize - 1);
  EXPECT_EQ(std::strlen(f.z.out.outbuf), static_cast<size_t>(OutputLine::kSize - 1));
  f.z.set.format = 0;
  sendline(f.z);
  EXPECT_EQ(f.out(), std::string(OutputLine::kSize - 1, 'a') + "\r\n");
}

TEST(Outchr, StoresLowByteAndTerminates) {
  Fmt f;
  f.put("abc");
  f.z.out.optr = 1;
  outchr(f.z, 0x100 + 'z');
  EXPECT_EQ(f.t.outbuf(), "az");
  EXPECT_EQ(f.z.out.optr, 2);
}

TEST(Outword, TypeformSigns) {
  struct Case {
    int italix, underline, joined;
    const char* expected;
  };
  for (const Case& c : {Case{0, 0, 0, "ab"}, Case{1, 0, 0, ".ab"}, Case{0, 1, 0, "_ab"},
                        Case{1, 1, 0, "._ab"}, Case{1, 1, 1, "ab"}}) {
    Fmt f;
    f.z.run.italix = static_cast<int16_t>(c.italix);
    f.z.run.underline = static_cast<int16_t>(c.underline);
    f.z.eng.scan.joinedword = static_cast<int16_t>(c.joined);
    outword(f.z, "ab");
    EXPECT_EQ(f.t.outbuf(), c.expected) << c.italix << c.underline << c.joined;
    EXPECT_EQ(f.z.eng.scan.joinedword, 0);
  }
}

TEST(Outword, OnlyTheWordAfterAJoinGoesWithoutSign) {
  Fmt f;
  f.z.run.italix = 1;
  f.z.eng.scan.joinedword = 1;
  outword(f.z, "ab");
  outchr(f.z, ' ');
  outword(f.z, "cd");
  EXPECT_EQ(f.t.outbuf(), "ab .cd");
}

TEST(Getspace, BreakPositions) {
  struct Case {
    const char* text;
    int max;
    int expected;
  };
  for (const Case& c : {Case{"abc", 5, 5}, Case{"abc", 3, 3}, Case{"ab cd", 4, 2},
                        Case{"abcdef", 3, 0}, Case{" abcdef", 3, 0}, Case{"ab cd efg", 8, 5},
                        Case{"ab cd", 0, 0}}) {
    Fmt f;
    f.put(c.text);
    EXPECT_EQ(getspace(f.z, static_cast<int16_t>(c.max)), c.expected) << c.text << " " << c.max;
  }
}

TEST(Stripoutbuf, DropsOnlyLeadingSpaces) {
  for (auto [in, want] : {std::pair<const char*, const char*>{"   ab c ", "ab c "},
                          {"ab  ", "ab  "}, {"   ", ""}, {"", ""}}) {
    Fmt f;
    f.put(in);
    stripoutbuf(f.z);
    EXPECT_EQ(f.t.outbuf(), want) << '"' << in << '"';
  }
}

TEST(Sendspaces, NothingForZeroOrLess) {
  Fmt f;
  sendspaces(f.z, 3);
  sendspaces(f.z, 0);
  sendspaces(f.z, -7);
  EXPECT_EQ(f.out(), "   ");
}

TEST(Getsubstr, CopiesWithinTheWordOnly) {
  char buf[16];
  std::strcpy(buf, "keep");
  getsubstr("hello", 1, 3, buf);
  EXPECT_STREQ(buf, "ell");
  getsubstr("hello", 3, 10, buf);
  EXPECT_STREQ(buf, "lo");
  std::strcpy(buf, "keep");
  getsubstr("hello", 5, 2, buf);
  EXPECT_STREQ(buf, "keep");
}

}  // namespace
}  // namespace zan
