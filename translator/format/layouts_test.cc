/*
 * Checks, byte for byte, what the hanging-indent, first-line-indent and centring layouts write. A
 * table of cases drives one parameterised test, and each run gets a fresh in-memory formatter
 * whose options and mode flags are set before its lines are sent. The lines go through sendline
 * rather than to the layout functions directly, so the choice of layout is tested along with the
 * layout itself. The separate tests at the end cover how a layout meets a pending line, empty
 * input and formatting switched off, and they lean on the default width of 30, margin 0 and indent
 * 2.
 */
#include "translator/format/layouts.h"

#include <gtest/gtest.h>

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

// One word without a space, so a layout can only cut it at the full width: 70 cells at width 30
// leave pieces of 30, 30 and 10 when centred.
std::string x(int n) { return std::string(n, 'x'); }

// kBoth turns on both indent flags at once, to pin down that the hanging indent takes precedence.
enum Mode { kIndent, kOutdent, kCentre, kBoth };

struct LayoutCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  Mode mode;
  // r_margin is the width of the text, not a column: l_margin is added in front of it and takes no
  // cells from it.
  int r_margin, l_margin, indentsize;
  std::vector<std::string> input;
  std::string expected;
};

// Cases are named in the test's own name; printing the name alone keeps the
// listing of tests readable.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, WritesExactBytes) {
  const LayoutCase& c = GetParam();
  Fmt f;
  f.lay.opt.r_margin = static_cast<int16_t>(c.r_margin);
  f.lay.opt.l_margin = static_cast<int16_t>(c.l_margin);
  f.lay.opt.indentsize = static_cast<int16_t>(c.indentsize);
  f.lay.indent_now = c.mode == kIndent || c.mode == kBoth;
  f.lay.outdent_now = c.mode == kOutdent || c.mode == kBoth;
  for (const auto& l : c.input) {
    // Set before every send, so that each input line of a centring case starts with the flag on,
    // whatever the previous send left there.
    f.lay.directive = c.mode == kCentre;
    f.send(l);
  }
  EXPECT_EQ(f.out(), c.expected);
  // These layouts end every line they write, so nothing may remain pending.
  EXPECT_EQ(f.lay.line.midline, 0);
}

const std::string kTen = "abcdefghij";

// The expected breaks follow from the widths. abcd(14) is 69 cells: six words take 29 and fit in
// 30, but an indented line has 28 and holds five, hence 6, 5, 3 for the hanging indent and 5, 6, 3
// for the first-line indent. An indent of -3 writes no spaces yet widens the first line to 33,
// still six words. Centring halves the free cells rounding down: 3 cells in 30 leave 27, so 13
// plus the margin of 2 gives 15.
INSTANTIATE_TEST_SUITE_P(
    All, Layouts,
    ::testing::Values(
        LayoutCase{"HangingIndent",
                   kIndent,
                   30,
                   0,
                   2,
                   {abcd(14)},
                   lines({abcd(6), "  " + abcd(5), "  " + abcd(3)})},
        LayoutCase{"HangingIndentPieceFitsExactly",
                   kIndent,
                   30,
                   0,
                   2,
                   {abcd(6) + " " + x(28)},
                   lines({abcd(6), "  " + x(28)})},
        LayoutCase{"HangingIndentShortText", kIndent, 30, 0, 2, {"  ab"}, lines({"ab"})},
        LayoutCase{"HangingIndentLongWord",
                   kIndent,
                   30,
                   0,
                   2,
                   {x(70)},
                   lines({x(30), "  " + x(28), "  " + x(12)})},
        LayoutCase{"HangingIndentWithMargin",
                   kIndent,
                   30,
                   3,
                   2,
                   {abcd(14)},
                   lines({sp(3) + abcd(6), sp(5) + abcd(5), sp(5) + abcd(3)})},
        LayoutCase{"IndentWinsOverOutdent",
                   kBoth,
                   30,
                   0,
                   2,
                   {abcd(14)},
                   lines({abcd(6), "  " + abcd(5), "  " + abcd(3)})},
        LayoutCase{"FirstLineIndent",
                   kOutdent,
                   30,
                   0,
                   2,
                   {abcd(14)},
                   lines({"  " + abcd(5), abcd(6), abcd(3)})},
        LayoutCase{"FirstLineIndentLosesNothingAt29",
                   kOutdent,
                   30,
                   0,
                   2,
                   {abcd(6)},
                   lines({"  " + abcd(5), "abcd"})},
        LayoutCase{"FirstLineIndentWithMargin",
                   kOutdent,
                   30,
                   3,
                   2,
                   {abcd(14)},
                   lines({sp(5) + abcd(5), sp(3) + abcd(6), sp(3) + abcd(3)})},
        LayoutCase{"NegativeIndentLeavesTheMargin",
                   kOutdent,
                   30,
                   2,
                   -3,
                   {abcd(14)},
                   lines({sp(2) + abcd(6), sp(2) + abcd(6), sp(2) + abcd(2)})},
        LayoutCase{"IndentWiderThanTextBreaksAsOneCell",
                   kIndent,
                   4,
                   0,
                   6,
                   {"ab cd ef"},
                   lines({"ab", sp(6) + "c", sp(6) + "d", sp(6) + "e", sp(6) + "f"})},
        LayoutCase{"OutdentWiderThanTextBreaksAsOneCell",
                   kOutdent,
                   4,
                   0,
                   6,
                   {"ab cd"},
                   lines({sp(6) + "a", "b cd"})},
        LayoutCase{"WidthZeroBreaksAsOneCell", kIndent, 0, 0, 0, {"ab"}, lines({"a", "b"})},
        LayoutCase{
            "CentreShort", kCentre, 30, 0, 2, {"abcde fghij"}, lines({sp(9) + "abcde fghij"})},
        LayoutCase{"CentreOddDifferenceFallsAfter",
                   kCentre,
                   30,
                   2,
                   2,
                   {"abc", "abcd"},
                   lines({sp(15) + "abc", sp(15) + "abcd"})},
        LayoutCase{"CentreExactWidthHasNoPad", kCentre, 30, 0, 2, {x(30)}, lines({x(30)})},
        LayoutCase{"CentreEachPieceByItsLength",
                   kCentre,
                   30,
                   0,
                   2,
                   {kTen + " " + kTen + " " + kTen + " abc"},
                   lines({sp(4) + kTen + " " + kTen, sp(8) + kTen + " abc"})},
        LayoutCase{
            "CentreLongWord", kCentre, 30, 0, 2, {x(70)}, lines({x(30), x(30), sp(10) + x(10)})},
        LayoutCase{"CentreEmptyLine", kCentre, 30, 1, 2, {""}, lines({sp(16)})},
        LayoutCase{
            "CentreDropsLeadingSpaces", kCentre, 30, 0, 2, {"   ab"}, lines({sp(14) + "ab"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Each layout starts on a fresh line: a line the paragraph layout left
// pending is ended first.
TEST(LayoutStart, PendingLineIsEndedFirst) {
  for (Mode m : {kIndent, kOutdent, kCentre}) {
    Fmt f;
    // Sent while no layout flag is on: 34 cells break after six words, and the seventh stays
    // pending.
    f.send(abcd(7));
    f.lay.indent_now = m == kIndent;
    f.lay.outdent_now = m == kOutdent;
    f.lay.directive = m == kCentre;
    f.send("ab");
    std::string last = m == kIndent ? "ab" : m == kOutdent ? "  ab" : sp(14) + "ab";
    // The pending line keeps its trailing space when it is ended, hence "abcd " before the
    // layout's own line.
    EXPECT_EQ(f.out(), lines({abcd(6), "abcd ", last})) << m;
    EXPECT_EQ(f.lay.line.midline, 0);
  }
}

TEST(LayoutStart, EmptyLinesFollowTheBlankRuleNotTheLayout) {
  Fmt f;
  f.lay.indent_now = 1;
  f.lay.opt.maxblank = 1;
  f.send("");
  f.send("");
  // With maxblank at 1 the second empty line is dropped.
  EXPECT_EQ(f.out(), lines({""}));
}

TEST(LayoutStart, UnformattedIgnoresTheLayouts) {
  Fmt f;
  f.lay.opt.format = 0;
  f.lay.indent_now = 1;
  f.lay.directive = 1;
  f.send(abcd(14));
  // All 69 cells stay on one line although the width is 30, with both flags on.
  EXPECT_EQ(f.out(), lines({abcd(14)}));
}

}  // namespace
}  // namespace zan
