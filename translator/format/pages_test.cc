/*
 * Drives the page-end code through a formatting fixture and compares the exact output, form feeds
 * and line ends included. Most tests set options, send text lines so that linesent counts them and
 * pagefull runs when the page is full, then check the output with the counters l_count, page and
 * pages_written. A few call firstpage, newprintpage or sendlines directly. Expected strings rest
 * on the fixture's text width of 30, so the three cells of "p#a" follow 27 spaces.
 */
#include "translator/format/pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "translator/braille/numbers.h"
#include "translator/format/format_fixture.h"

namespace zan {
namespace {

using fmt_test::Fmt;
using fmt_test::lines;
using fmt_test::sp;

// Without the pagination flag linesent counts nothing, so page_lines alone has no effect. The
// length is stored unsigned, which lets a test ask for 65535 lines.
void paginate(LayoutContext& lay, int pagelength) {
  lay.opt.pagination = 1;
  lay.opt.page_lines = static_cast<uint16_t>(pagelength);
}

// The flag matters as much as the text: numberline reads lay.title only when istitle is set, and
// istitle alone is enough to make pagefull write a number line.
void title(LayoutContext& lay, const char* t) {
  std::strcpy(lay.title, t);
  lay.istitle = 1;
}

TEST(Pages, FootNumberEndsThePageAndTopMarginStartsTheNext) {
  Fmt f;
  paginate(f.lay, 24);
  f.lay.opt.pagenumbering = 1;
  f.lay.opt.t_margin = 2;
  std::string want;
  for (int i = 0; i < 24; ++i) {
    f.send("a");
    want += "a\r\n";
  }
  // The 24th line end has already written the foot, the form feed and the two margin lines. Those
  // do not pass through linesent, so after "b" the count is 1, not 3.
  f.send("b");
  want += sp(27) + "p#a\r\n\f\r\n\r\nb\r\n";
  EXPECT_EQ(f.out(), want);
  EXPECT_EQ(f.lay.page, 2);
  EXPECT_EQ(f.lay.pg.l_count, 1);
  EXPECT_EQ(f.lay.pg.pages_written, 1);
}

TEST(Pages, NumberAndTitleLine) {
  struct Case {
    int numbers;
    const char* title;  // nullptr: no title
    int page, l_margin, r_margin;
    std::string line;  // what firstpage writes
  };
  // With "abc" and page 12 the gap is 30 - 4 - 3 = 23: 11 spaces go before the title, 11 + 1 after
  // it, so the number still ends at column 30. The left margin shifts the whole line, as r_margin
  // is measured from it. Where title or number is wider than the room, the gap is negative and no
  // spaces are written. Page 0 still gives one digit, "j".
  const Case cases[] = {
      {1, nullptr, 12, 0, 30, sp(26) + "p#ab\r\n"},
      {1, nullptr, 10, 0, 30, sp(26) + "p#aj\r\n"},
      {1, nullptr, 12, 3, 30, sp(29) + "p#ab\r\n"},
      {1, nullptr, -5, 0, 30, sp(26) + "p#-e\r\n"},
      {1, "abc", 12, 0, 30, sp(11) + "abc" + sp(12) + "p#ab\r\n"},
      {1, "ab", 1, 0, 30, sp(12) + "ab" + sp(13) + "p#a\r\n"},
      {0, "abc", 12, 0, 30, sp(13) + "abc\r\n"},
      {0, "abc", 12, 2, 30, sp(15) + "abc\r\n"},
      {1, "abcdef", 1, 0, 4, "abcdefp#a\r\n"},
      {1, nullptr, 100, 0, 2, "p#ajj\r\n"},
      {1, nullptr, 32767, 0, 30, sp(23) + "p#cbgfg\r\n"},
      {1, nullptr, -32768, 0, 30, sp(22) + "p#-cbgfh\r\n"},
      {1, nullptr, 0, 0, 30, sp(27) + "p#j\r\n"},
      {0, nullptr, 1, 0, 30, ""},
  };
  for (const Case& c : cases) {
    Fmt f;
    paginate(f.lay, 25);
    f.lay.opt.header = 1;
    f.lay.opt.pagenumbering = static_cast<int16_t>(c.numbers);
    if (c.title) title(f.lay, c.title);
    f.lay.page = static_cast<int16_t>(c.page);
    f.lay.opt.l_margin = static_cast<int16_t>(c.l_margin);
    f.lay.opt.r_margin = static_cast<int16_t>(c.r_margin);
    firstpage(f.lay);
    EXPECT_EQ(f.out(), c.line) << c.numbers << " " << (c.title ? c.title : "-") << " " << c.page;
    // firstpage neither advances the page number nor counts its line, so a headed page keeps its
    // full page_lines for text.
    EXPECT_EQ(f.lay.page, c.page);
    EXPECT_EQ(f.lay.pg.l_count, 0);
  }
}

TEST(Pages, HeadPlacementNumbersEachNewPage) {
  for (int top : {0, 1}) {
    Fmt f;
    paginate(f.lay, 2);
    f.lay.opt.pagenumbering = 1;
    f.lay.opt.header = 1;
    f.lay.opt.t_margin = static_cast<int16_t>(top);
    firstpage(f.lay);
    f.send("a");
    f.send("b");
    f.send("c");
    // In head placement lastpage writes just a form feed: it adds to pages_written but leaves the
    // page number at 2.
    lastpage(f.lay);
    EXPECT_EQ(f.out(),
              sp(27) + "p#a\r\na\r\nb\r\n\f" + (top ? "\r\n" : "") + sp(27) + "p#b\r\nc\r\n\f");
    EXPECT_EQ(f.lay.page, 2);
    EXPECT_EQ(f.lay.pg.pages_written, 2);
  }
}

TEST(Pages, PlainPagesAndLineSpacing) {
  struct Case {
    const char* name;
    int pagelength, linespacing, t_margin;
    const char* input[3];
    std::string expected;
  };
  const Case cases[] = {
      {"BareFormFeedThenTopMargin", 1, 1, 1, {"a", "b"}, "a\r\n\f\r\nb\r\n\f\r\n"},
      {"SpacingLineCarriesOntoNextPage", 3, 2, 0, {"a", "b"}, "a\r\n\r\nb\r\n\f\r\n"},
      {"ZeroSpacingIsSingle", 2, 0, 0, {"a", "b", "c"}, "a\r\nb\r\n\fc\r\n"},
      {"NegativeSpacingIsSingle", 2, -4, 0, {"a", "b"}, "a\r\nb\r\n\f"},
      {"ZeroPageLengthEndsEveryLine", 0, 1, 0, {"a", "b"}, "a\r\n\fb\r\n\f"},
  };
  for (const Case& c : cases) {
    Fmt f;
    paginate(f.lay, c.pagelength);
    f.lay.opt.linespacing = static_cast<int16_t>(c.linespacing);
    f.lay.opt.t_margin = static_cast<int16_t>(c.t_margin);
    for (const char* l : c.input)
      if (l) f.send(l);
    EXPECT_EQ(f.out(), c.expected) << c.name;
  }
}

TEST(Pages, PageOfMoreThan32767LinesStillEnds) {
  Fmt f;
  paginate(f.lay, 65535);
  // Past 32767 the signed count turns negative; countline compares it as unsigned, so it still
  // reaches 65535.
  for (int i = 0; i < 65534; ++i) {
    f.lay.outfile->putc('\n');
    linesent(f.lay);
  }
  EXPECT_EQ(f.out().find('\f'), std::string::npos);
  // Counting is separate from writing: this call sends no line end of its own, yet fills the page
  // and leaves the form feed as the last character.
  linesent(f.lay);
  EXPECT_EQ(f.out().back(), '\f');
  EXPECT_EQ(f.lay.pg.l_count, 0);
}

TEST(Pages, WithoutPaginationNothingIsCounted) {
  Fmt f;
  f.lay.opt.page_lines = 1;
  f.lay.opt.pagenumbering = 1;
  f.send("a");
  newprintpage(f.lay);
  EXPECT_EQ(f.out(), "a\r\n" + std::string(26, '-') + "p#a\r\n");
  EXPECT_EQ(f.lay.pg.l_count, 0);
  EXPECT_EQ(f.lay.pg.pages_written, 0);
}

TEST(Pages, LastPage) {
  struct Case {
    const char* name;
    int pagelength, numbers, header;
    const char* input[2];
    std::string expected;
    int pages;
  };
  const std::string foot = sp(27) + "p#a\r\n\f";
  // "FootPendingLineAtTopOfPage" needs the special step in lastpage: the wrapped line has ended
  // page 1 and the count is back to 0, so the filling loop alone would stop at once and leave
  // "abcd " without its page end.
  const Case cases[] = {
      {"FootFillsThePage", 3, 1, 0, {"a"}, "a\r\n\r\n\r\n" + foot, 1},
      {"FootAtPageEndWritesNothing", 2, 0, 0, {"a", "b"}, "a\r\nb\r\n\f", 1},
      {"FootEndsPendingLine",
       2,
       0,
       0,
       {"abcd abcd abcd abcd abcd abcd abcd"},
       "abcd abcd abcd abcd abcd abcd\r\nabcd \r\n\f",
       1},
      {"FootPendingLineAtTopOfPage",
       1,
       0,
       0,
       {"abcd abcd abcd abcd abcd abcd abcd"},
       "abcd abcd abcd abcd abcd abcd\r\n\fabcd \r\n\f",
       2},
      {"HeadAlwaysFormFeed", 1, 0, 1, {"a"}, "a\r\n\f\f", 2},
      {"HeadAfterPendingText",
       3,
       0,
       1,
       {"abcd abcd abcd abcd abcd abcd abcd"},
       "abcd abcd abcd abcd abcd abcd\r\nabcd \f",
       1},
      {"NothingWritten", 3, 0, 0, {}, "", 0},
  };
  for (const Case& c : cases) {
    Fmt f;
    paginate(f.lay, c.pagelength);
    f.lay.opt.pagenumbering = static_cast<int16_t>(c.numbers);
    f.lay.opt.header = static_cast<int16_t>(c.header);
    for (const char* l : c.input)
      if (l) f.send(l);
    lastpage(f.lay);
    EXPECT_EQ(f.out(), c.expected) << c.name;
    EXPECT_EQ(f.lay.pg.pages_written, c.pages) << c.name;
    // The head branch returns before any filling, so the count may stay above 0, as it does after
    // pending text.
    if (!c.header) {
      EXPECT_EQ(f.lay.pg.l_count, 0) << c.name;
    }
  }
}

TEST(Pages, PrintPageIndicator) {
  struct Case {
    int pp_num, l_margin, r_margin;
    std::string line;
  };
  // The dashes number r_margin - length - 1: 30 - 4 - 1 = 25 for "p#ab", and none once that is 0
  // or less. The 196 dashes are more than kRule holds, so they are written in pieces.
  const Case cases[] = {
      {3, 0, 30, std::string(26, '-') + "p#c"},
      {12, 2, 30, "  " + std::string(25, '-') + "p#ab"},
      {1, 0, 4, "p#a"},
      {1, 0, 2, "p#a"},
      {1, 0, 200, std::string(196, '-') + "p#a"},
  };
  for (const Case& c : cases) {
    Fmt f;
    f.lay.pg.pp_num = static_cast<int16_t>(c.pp_num);
    f.lay.opt.l_margin = static_cast<int16_t>(c.l_margin);
    f.lay.opt.r_margin = static_cast<int16_t>(c.r_margin);
    newprintpage(f.lay);
    EXPECT_EQ(f.out(), c.line + "\r\n") << c.pp_num;
    EXPECT_EQ(f.lay.pg.pp_num, c.pp_num + 1);
  }
}

TEST(Pages, PrintPageLineIsCountedAndSpaced) {
  Fmt f;
  paginate(f.lay, 3);
  f.lay.opt.linespacing = 2;
  f.send("a");
  newprintpage(f.lay);
  // "a" takes two of the three lines; the spacing line end after the indicator fills the page, and
  // its final line end opens the next.
  EXPECT_EQ(f.out(), "a\r\n\r\n" + std::string(26, '-') + "p#a\r\n\f\r\n");
}

TEST(Pages, SendlinesAndNewline) {
  Fmt f;
  paginate(f.lay, 10);
  sendlines(f.lay, 3);
  sendlines(f.lay, 0);
  sendlines(f.lay, -2);
  EXPECT_EQ(f.out(), "\r\n\r\n\r\n");
  EXPECT_EQ(f.lay.pg.l_count, 0);
  f.lay.opt.linespacing = 3;
  newline(f.lay);
  EXPECT_EQ(f.out(), "\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(f.lay.pg.l_count, 2);  // the caller counts the last one
}

TEST(BrailleNumbers, DigitsBecomeLetters) {
  for (auto [in, want] : {std::pair<const char*, const char*>{"p#12", "p#ab"},
                          {"p#10", "p#aj"},
                          {"p#1234567890", "p#abcdefghij"},
                          {"p#-5", "p#-e"},
                          {"", ""}}) {
    char buf[32];
    std::strcpy(buf, in);
    strtobrlnum(buf);
    EXPECT_STREQ(buf, want);
  }
  EXPECT_EQ(braille_digit('x'), 'x');
  EXPECT_EQ(braille_digit('#'), '#');
  // 0xb1 is the code of '1' with the high bit set; it must pass through unchanged, not be taken
  // for a digit.
  EXPECT_EQ(braille_digit(0xb1), static_cast<char>(0xb1));
}

// Where the pause falls in each page end, and that the finished page has
// reached the output before it.
TEST(PageWait, PlaceInThePageEnd) {
  struct Case {
    const char* name;
    int numbers, header;
    std::string at_wait, after;
  };
  // Without numbers the pause precedes the top margin; with a foot or head it follows it. In head
  // placement the page number advances after the pause, so "p#b" is not yet written.
  const Case cases[] = {
      {"Plain", 0, 0, "a\r\n\f", "\r\n"},
      {"Foot", 1, 0, "a\r\n" + sp(27) + "p#a\r\n\f\r\n", ""},
      {"Head", 1, 1, "a\r\n\f\r\n", sp(27) + "p#b\r\n"},
  };
  for (const Case& c : cases) {
    Fmt f;
    int waits = 0;
    std::string written;
    f.lay.pagewait = [&] {
      ++waits;
      // Reads the stored file at the moment of the pause, which holds the whole page because
      // dopagewait flushes before it calls back.
      written = f.fs.files["out.brl"];  // what has reached the file by then
      return true;
    };
    paginate(f.lay, 1);
    f.lay.opt.pagenumbering = static_cast<int16_t>(c.numbers);
    f.lay.opt.header = static_cast<int16_t>(c.header);
    f.lay.opt.t_margin = 1;
    f.lay.pagewait_now = 1;
    f.send("a");
    EXPECT_EQ(waits, 1) << c.name;
    EXPECT_EQ(written, c.at_wait) << c.name;
    EXPECT_EQ(f.out(), c.at_wait + c.after) << c.name;
    EXPECT_EQ(f.lay.pagewait_now, 1) << c.name;
  }
}

// "Continuous" at a pause ends the pauses: the next page end asks no more.
TEST(PageWait, ContinuousEndsThePauses) {
  Fmt f;
  int waits = 0;
  f.lay.pagewait = [&] {
    ++waits;
    // A false return makes dopagewait clear pagewait_now, so the page end after "b" skips the
    // callback.
    return false;
  };
  paginate(f.lay, 1);
  f.lay.pagewait_now = 1;
  f.send("a");
  f.send("b");
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(f.lay.pagewait_now, 0);
  EXPECT_EQ(f.out(), "a\r\n\fb\r\n\f");
}

}  // namespace
}  // namespace zan
