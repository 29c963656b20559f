#include "translator/format/outline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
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

// The break search looks sixteen cells at a time: it must find what a look
// at every cell backwards finds, wherever the last space stands.
TEST(Linetext, BreakPositionsAsACellByCellLookFindsThem) {
  std::mt19937 rng(17);
  for (int round = 0; round < 400; ++round) {
    const int n = static_cast<int>(rng() % 80);
    std::string text(static_cast<size_t>(n), 'a');
    const int spaces = static_cast<int>(rng() % 6);
    for (int k = 0; k < spaces && n > 0; ++k) text[rng() % static_cast<unsigned>(n)] = ' ';
    const linetext::Text t{text.data(), n};
    for (int max = -1; max <= n + 2; ++max) {
      int want = max;
      if (n > max) {
        want = 0;
        for (int i = max - 1; i >= 0; --i)
          if (text[static_cast<size_t>(i)] == ' ') {
            want = i;
            break;
          }
      }
      ASSERT_EQ(linetext::breakat(t, max), want) << '"' << text << "\" " << max;
    }
  }
}

TEST(Linetext, PlainBytesFindsEveryControlCharacter) {
  for (int n = 0; n <= 140; ++n) {
    for (unsigned char fill : {'a', ' ', '\x7f', '\x80', '\xff'}) {
      const std::string text(static_cast<size_t>(n), static_cast<char>(fill));
      EXPECT_TRUE(linetext::plainbytes(text.data(), n)) << n << " " << int{fill};
    }
    for (int at = 0; at < n; ++at) {
      for (char c : {'\0', '\n', '\r', '\t', '\f', '\x1f'}) {
        std::string text(static_cast<size_t>(n), 'a');
        text[static_cast<size_t>(at)] = c;
        EXPECT_FALSE(linetext::plainbytes(text.data(), n)) << n << " " << at << " " << int{c};
      }
    }
  }
}

// A line whose length is known and holds no control character goes to the
// writer whole; any other is measured and written piece by piece, line
// feeds turned into line ends.  Both ways must give the same bytes, for
// every layout and setting, at every width, break and page end.
TEST(Sendline, SameBytesWhetherTheLengthIsKnownOrMeasured) {
  const std::vector<std::string> texts = {
      "",
      x(29),
      x(30),
      x(31),
      abcd(6),
      abcd(6) + " ",
      abcd(7),
      x(45),
      "   " + x(28),
      "  " + abcd(8),
      abcd(3) + "    " + abcd(5),
      "ab",
      x(15),
      x(16),
      x(17),
      abcd(3) + "xx",
      abcd(7) + "ab",
      x(32) + " " + x(33),
      abcd(20),
      x(100) + " " + abcd(4),
      // Words that leave no space among the sixteen cells before the
      // width, at the start of a line and after a pending one.
      abcd(2) + x(20) + " " + x(25) + " " + abcd(9),
      x(3) + " " + x(40) + " " + abcd(11) + "  " + x(17),
      "a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f",
      "abcd" + sp(5) + x(30),
      "",
      "",
      "",
      abcd(9),
      // Control characters in the first piece, a later one, the pending
      // piece: whatever the first look wrote must leave no trace.
      "\n" + abcd(7),
      abcd(7) + "\n",
      abcd(3) + "\t" + abcd(6),
      abcd(9) + "\f" + abcd(2),
      "   ",
      abcd(12),
      // Lines long enough to be looked at whole first.
      abcd(300),
      abcd(150) + "\n" + abcd(150),
      abcd(300) + "\f",
      x(2000),
  };
  struct Settings {
    int r_margin, l_margin, linespacing, pages;
  };
  enum Layout { kParagraph, kIndent, kOutdent, kCentre, kUnformatted };
  for (Settings st :
       {Settings{30, 0, 1, 0}, Settings{30, 3, 1, 0}, Settings{16, 0, 1, 0}, Settings{40, -2, 1, 0},
        Settings{5, 2, 1, 0}, Settings{33, 20, 1, 0}, Settings{2, 0, 1, 0}, Settings{1, 0, 1, 0},
        Settings{16, 0, 2, 0}, Settings{40, -2, 1, 5}, Settings{30, 0, 1, 3}, Settings{16, 2, 2, 4},
        Settings{0, 1, 1, 2}, Settings{16, 0, 1, 4}, Settings{30, 0, 1, 2}, Settings{33, 3, 1, 5},
        Settings{5, 0, 1, 3}, Settings{30, 0, 1, 1}, Settings{32, 0, 1, 0}, Settings{33, 0, 1, 0},
        Settings{40, 0, 1, 0}, Settings{48, 0, 1, 0}, Settings{49, 0, 1, 0}, Settings{40, 0, 1, 3},
        Settings{20, -1, 1, 0}}) {
    for (Layout layout : {kParagraph, kIndent, kOutdent, kCentre, kUnformatted}) {
      // how: 0 the length known; 1 not known; 2 a length that is wrong
      // (no terminator there); 3 one too long (a zero byte within it); 4
      // past the buffer.
      std::string out[5];
      for (int how = 0; how < 5; ++how) {
        Fmt f;
        f.lay.opt.r_margin = static_cast<int16_t>(st.r_margin);
        f.lay.opt.l_margin = static_cast<int16_t>(st.l_margin);
        f.lay.opt.linespacing = static_cast<int16_t>(st.linespacing);
        f.lay.opt.pagination = st.pages > 0;
        f.lay.opt.pagenumbering = st.pages > 3;
        f.lay.opt.page_lines = static_cast<uint16_t>(st.pages);
        f.lay.opt.format = layout != kUnformatted;
        f.lay.indent_now = layout == kIndent;
        f.lay.outdent_now = layout == kOutdent;
        for (const std::string& t : texts) {
          f.lay.directive = layout == kCentre;
          const int n = static_cast<int>(t.size());
          const int past = n + static_cast<int>(Fmt::kRoom) + 1;
          f.send(t, how == 0 ? n : how == 1 ? -1 : how == 2 ? n - 1 : how == 3 ? n + 1 : past);
        }
        out[how] = f.out();
      }
      const std::string where = "r_margin " + std::to_string(st.r_margin) + " l_margin " +
                                std::to_string(st.l_margin) + " spacing " +
                                std::to_string(st.linespacing) + " pages " +
                                std::to_string(st.pages) + " layout " + std::to_string(layout);
      ASSERT_FALSE(out[0].empty()) << where;
      for (int how = 1; how < 5; ++how) EXPECT_EQ(out[how], out[0]) << where << " how " << how;
    }
  }
}

// A line of the given number of words, from below(n), a random number
// under n: each word of one letter repeated, one to nine times (one word in
// four up to forty), the words apart by a blank (one gap in eight, two).
template <class Below>
std::string wordline(Below& below, int words) {
  std::string t;
  for (int w = 0; w < words; ++w) {
    if (w > 0) t += below(8) == 0 ? "  " : " ";
    t += std::string(static_cast<std::size_t>(1 + below(below(4) == 0 ? 40 : 9)), 'a' + w % 26);
  }
  return t;
}

// What the texts come out as, sent in turn by send(f, text) to a fresh
// layout of the given width and left margin.
template <class Send>
std::string laidout(int width, int margin, const std::vector<std::string>& texts, Send send) {
  Fmt f;
  f.lay.opt.r_margin = static_cast<int16_t>(width);
  f.lay.opt.l_margin = static_cast<int16_t>(margin);
  for (const std::string& t : texts) send(f, t);
  return f.out();
}

// The straight layout copies pieces in whole blocks and looks at them for
// control characters as it goes: a control character just inside or just
// past any piece, the pending one, a full line or the rest, must send the
// line the measured way, and a plain line must come out as that way lays
// it out.  Words of many lengths at the widths with loops of their own,
// after pending lines of every length.
TEST(Sendline, EveryPieceAsTheMeasuredWayWritesIt) {
  std::mt19937 rng(17);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char kControls[] = {'\n', '\t', '\f', '\x1f', '\x01'};
  for (int width : {16, 17, 20, 29, 30, 31, 32, 33, 40, 47, 48, 60}) {
    for (int margin : {0, 3}) {
      std::vector<std::string> texts;
      for (int i = 0; i < 300; ++i) {
        std::string t = wordline(below, 1 + below(12));
        if (below(3) == 0)
          t[static_cast<std::size_t>(below(static_cast<int>(t.size())))] = kControls[below(5)];
        texts.push_back(t);
      }
      const std::string out[2] = {
          laidout(width, margin, texts,
                  [](Fmt& f, const std::string& t) { f.send(t, static_cast<int>(t.size())); }),
          laidout(width, margin, texts, [](Fmt& f, const std::string& t) { f.send(t, -1); })};
      EXPECT_EQ(out[0], out[1]) << "width " << width << " margin " << margin;
    }
  }
}

// A line with line feeds (a text read by carriage returns) or other control
// characters is laid out straight too, each line feed written as a line end
// within the cells: the bytes of the piece-by-piece layout, which a braille
// line with too little room after it still takes.  Feeds anywhere in a
// line, several in a row, among the cells before a break, in lines of
// every length up to those of "/rtn", after pending lines of every length.
TEST(Sendline, LineFeedsLaidOutStraightAsThePiecesWriteThem) {
  std::mt19937 rng(23);
  auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char kControls[] = {'\n', '\n', '\n', '\t', '\f'};
  for (int width : {1, 2, 5, 16, 17, 29, 30, 31, 33, 48, 60}) {
    for (int margin : {0, 3}) {
      std::vector<std::string> texts;
      for (int i = 0; i < 200; ++i) {
        std::string t = wordline(below, 1 + below(i % 10 == 0 ? 400 : 14));
        for (int k = below(4) == 0 ? 0 : 1 + below(1 + static_cast<int>(t.size()) / 20); k > 0; --k)
          t[static_cast<std::size_t>(below(static_cast<int>(t.size())))] = kControls[below(5)];
        if (below(6) == 0) t += "\n\n";
        if (below(6) == 0) t = "\n" + t;
        texts.push_back(t);
      }
      const std::string out[2] = {
          laidout(width, margin, texts, [](Fmt& f, const std::string& t) { f.send(t, -1); }),
          // No room after the terminator: the layout goes piece by piece.
          laidout(width, margin, texts, [](Fmt& f, const std::string& t) {
            sendline(f.lay, t.c_str(), -1, static_cast<int>(t.size()) + 1);
          })};
      ASSERT_NE(out[0].find("\r\n"), std::string::npos);
      // The outputs are long: where they part, rather than all of them.
      std::size_t at = 0;
      while (at < out[0].size() && at < out[1].size() && out[0][at] == out[1][at]) ++at;
      EXPECT_TRUE(out[0] == out[1])
          << "width " << width << " margin " << margin << ", from byte " << at << ": "
          << testing::PrintToString(out[0].substr(at, 40)) << " against "
          << testing::PrintToString(out[1].substr(at, 40));
    }
  }
}

// What the engine may leave in a line: a line feed of the text (read with
// "/rtn") is a line end on the output, a control character stays as it
// is, and a zero byte ends the line, whatever length the caller gives.
TEST(Sendline, ControlCharactersAndZeroBytesInTheBraille) {
  struct Case {
    std::string braille;
    int format;
    std::string expected;
  };
  const std::string nul("ab\0cd", 5);
  for (const Case& c :
       {Case{"ab\ncd", 1, "ab\r\ncd\r\n"}, Case{"ab\ncd", 0, "ab\r\ncd\r\n"},
        // A line feed is no break point: the break is at the last space.
        Case{abcd(6) + "\n" + abcd(2), 1, lines({abcd(5)}) + "abcd\r\nabcd abcd "},
        Case{"a\fb\tc", 1, "a\fb\tc\r\n"}, Case{nul, 1, "ab\r\n"}, Case{nul, 0, "ab\r\n"},
        Case{x(40) + nul, 1, x(30) + "\r\n" + x(10) + "ab "}}) {
    for (int len : {static_cast<int>(c.braille.size()), -1}) {
      Fmt f;
      f.lay.opt.format = static_cast<int16_t>(c.format);
      f.send(c.braille, len);
      EXPECT_EQ(f.out(), c.expected) << testing::PrintToString(c.braille) << " " << len;
    }
  }
}

// A long line broken across page ends, at single and double spacing: each
// page holds its count of lines, the foot line stands after the last, and
// a spacing line may start the next page.
TEST(Sendline, LongLineBreaksAcrossPageEnds) {
  const std::string foot = sp(7) + "p#a\r\n\f";
  struct Case {
    int l_margin, linespacing;
    std::string expected;
  };
  for (const Case& c :
       {Case{0, 1, lines({abcd(2), abcd(2), abcd(2)}) + foot + lines({abcd(2), "ab"})},
        Case{2, 1,
             lines({"  " + abcd(2), "  " + abcd(2), "  " + abcd(2)}) + "  " + foot +
                 lines({"  " + abcd(2), "  ab"})},
        Case{0, 2,
             lines({abcd(2), "", abcd(2)}) + foot + lines({"", abcd(2), ""}) + sp(7) + "p#b\r\n\f" +
                 lines({abcd(2), "", "ab"}) + sp(7) + "p#c\r\n\f\r\n"}}) {
    Fmt f;
    f.lay.opt.r_margin = 10;
    f.lay.opt.l_margin = static_cast<int16_t>(c.l_margin);
    f.lay.opt.linespacing = static_cast<int16_t>(c.linespacing);
    f.lay.opt.pagination = 1;
    f.lay.opt.pagenumbering = 1;
    f.lay.opt.page_lines = 3;
    f.send(abcd(8));
    f.send("ab");
    EXPECT_EQ(f.out(), c.expected) << c.l_margin << " " << c.linespacing;
    EXPECT_EQ(f.lay.line.midline, 0);
  }
}

}  // namespace
}  // namespace zan
