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
  f.lay.opt.r_margin = static_cast<int16_t>(c.r_margin);
  f.lay.opt.l_margin = static_cast<int16_t>(c.l_margin);
  f.lay.opt.maxblank = static_cast<int16_t>(c.maxblank);
  for (const auto& l : c.input) f.send(l);
  EXPECT_EQ(f.out(), c.expected);
  EXPECT_EQ(f.lay.line.midline, c.midline_after);
}

INSTANTIATE_TEST_SUITE_P(
    Reflow, Paragraphs,
    ::testing::Values(
        ParagraphCase{"ShortLine", 30, 0, 2, {x(29)}, lines({x(29)}), 0},
        ParagraphCase{"ExactWidthIsWrittenWhole", 30, 0, 2, {x(30)}, lines({x(30)}), 0},
        ParagraphCase{"LongLineBreaksAtLastSpaceAndPends",
                      30,
                      0,
                      2,
                      {abcd(7)},
                      lines({abcd(6)}) + "abcd ",
                      1},
        ParagraphCase{"LongWordIsCutHard", 30, 0, 2, {x(35)}, lines({x(30)}) + "xxxxx ", 1},
        ParagraphCase{"CutAtWidthLosesNothing", 30, 0, 2, {x(31)}, lines({x(30)}) + "x ", 1},
        ParagraphCase{"ShortLineKeepsItsLeadingSpaces", 30, 0, 2, {"  abc"}, lines({"  abc"}), 0},
        ParagraphCase{
            "LongLineDropsSpacesAtItsStart", 30, 0, 2, {"   " + x(28)}, lines({x(28)}), 0},
        ParagraphCase{"LongThenShortJoins",
                      30,
                      0,
                      2,
                      {abcd(7), "eee fff"},
                      lines({abcd(6), "abcd eee fff"}),
                      0},
        ParagraphCase{"RestOfShortLineGetsItsOwnLine",
                      30,
                      0,
                      2,
                      {abcd(7), abcd(6)},
                      lines({abcd(6), abcd(6), "abcd "}),
                      0},
        ParagraphCase{"TwoLongLinesRunOn",
                      30,
                      0,
                      2,
                      {abcd(7), abcd(7)},
                      lines({abcd(6), abcd(6)}) + "abcd abcd ",
                      1},
        ParagraphCase{"FirstWordDoesNotFitOnPendingLine",
                      30,
                      0,
                      2,
                      {abcd(6) + " " + abcd(5), x(10)},
                      lines({abcd(6), abcd(5) + " ", x(10) + " "}),
                      0},
        ParagraphCase{
            "PendingThenEmptyLine", 30, 0, 2, {abcd(7), ""}, lines({abcd(6), "abcd ", ""}), 0},
        ParagraphCase{
            "BlankLinesAreLimited", 30, 0, 2, {"a", "", "", "", "b"}, lines({"a", "", "", "b"}), 0},
        ParagraphCase{"NoBlankLinesButPendingLineEnded",
                      30,
                      0,
                      0,
                      {abcd(7), "", "", ""},
                      lines({abcd(6), "abcd "}),
                      0},
        ParagraphCase{"NegativeBlankLimit", 30, 0, -3, {"", "a", ""}, lines({"a"}), 0},
        ParagraphCase{"LeftMarginOnEveryLine",
                      30,
                      5,
                      2,
                      {abcd(7), "ee"},
                      lines({sp(5) + abcd(6), sp(5) + "abcd ee"}),
                      0},
        ParagraphCase{"NegativeLeftMarginWritesNoSpaces", 30, -4, 2, {"ab"}, lines({"ab"}), 0},
        ParagraphCase{
            "WidthZeroBreaksAsOneCell", 0, 0, 2, {"ab cd"}, lines({"a", "b", "c", "d"}), 0},
        ParagraphCase{
            "NegativeWidthBreaksAsOneCell", -5, 0, 2, {"ab cd"}, lines({"a", "b", "c", "d"}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stringout, CentredLineDoesNotResetBlankCount) {
  Fmt f;
  f.lay.opt.maxblank = 1;
  f.send("");
  f.lay.directive = 1;
  f.send("ab");
  f.lay.directive = 0;
  f.send("");
  EXPECT_EQ(f.out(), lines({"", sp(14) + "ab"}));
}

// The limit holds however long the run of empty lines, also for the
// largest limit a setting can give.
TEST(Stringout, LongRunOfEmptyLinesNeverWrapsTheBlankCount) {
  for (int limit : {2, 32767}) {
    Fmt f;
    f.lay.opt.maxblank = static_cast<int16_t>(limit);
    for (int i = 0; i < 70000; ++i) f.send("");
    f.send("a");
    std::string want;
    for (int i = 0; i < limit; ++i) want += "\r\n";
    EXPECT_EQ(f.out(), want + "a\r\n") << limit;
  }
}

TEST(Sendline, UnformattedWritesEachLineAsItStands) {
  Fmt f;
  f.lay.opt.format = 0;
  f.lay.opt.pagination = 1;
  f.lay.opt.page_lines = 2;
  f.lay.opt.l_margin = 3;
  f.send(x(200));
  f.send("");
  f.send("  a");
  EXPECT_EQ(f.out(), lines({x(200), "", "  a"}));
  EXPECT_EQ(f.lay.pg.l_count, 0);
}

TEST(Sendline, UnformattedTakesTheWholeBrailleLine) {
  Fmt f;
  f.lay.opt.format = 0;
  const std::string full(16383, 'a');  // the longest braille line
  f.send(full);
  EXPECT_EQ(f.out(), full + "\r\n");
}

TEST(Linetext, BreakPositions) {
  struct Case {
    const char* text;
    int max;
    int expected;
  };
  for (const Case& c :
       {Case{"abc", 5, 5}, Case{"abc", 3, 3}, Case{"ab cd", 4, 2}, Case{"abcdef", 3, 0},
        Case{" abcdef", 3, 0}, Case{"ab cd efg", 8, 5}, Case{"ab cd", 0, 0}}) {
    const linetext::Text t{c.text, static_cast<int>(std::strlen(c.text))};
    EXPECT_EQ(linetext::breakat(t, c.max), c.expected) << c.text << " " << c.max;
  }
}

TEST(Linetext, StripDropsOnlyLeadingSpaces) {
  for (auto [in, want] : {std::pair<const char*, const char*>{"   ab c ", "ab c "},
                          {"ab  ", "ab  "},
                          {"   ", ""},
                          {"", ""}}) {
    linetext::Text t{in, static_cast<int>(std::strlen(in))};
    t.strip();
    EXPECT_EQ(std::string(t.s, static_cast<size_t>(t.len)), want) << '"' << in << '"';
  }
}

TEST(Linetext, NoSpacesForZeroOrLess) {
  Fmt f;
  linetext::spaces(f.lay, 3);
  linetext::spaces(f.lay, 0);
  linetext::spaces(f.lay, -7);
  EXPECT_EQ(f.out(), "   ");
}

}  // namespace
}  // namespace zan
