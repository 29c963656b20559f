// Whole runs of the translator over small texts: the formatter as the run
// drives it, from the first page's top margin to the end of the last page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "translator/format/format_fixture.h"
#include "translator/run/test_run.h"
#include "translator/run/translation_run.h"

namespace zan {
namespace {

using fmt_test::lines;
using fmt_test::sp;

struct RunCase {
  const char* name;
  std::vector<std::string> switches;
  std::string input;
  std::string expected;
  int status;
};

// Cases are named in the test's own name; printing the name alone keeps the
// listing of tests readable.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class WholeRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(WholeRuns, WritesExactBytes) {
  const RunCase& c = GetParam();
  TestRun t;
  t.fs.files["in.txt"] = c.input;
  t.z.argv = {"zan", "in.txt", "run.brl", "/q", "/bs", "/1"};
  for (const auto& s : c.switches) t.z.argv.push_back(s);
  EXPECT_EQ(zanmain(t.z), c.status);
  EXPECT_EQ(t.fs.files["run.brl"], c.expected);
}

const std::string kLong = "xyz xyz xyz xyz xyz xyz xyz xyz";  // 31 cells
const std::string kRule = std::string(26, '-');

INSTANTIATE_TEST_SUITE_P(
    Formatter, WholeRuns,
    ::testing::Values(
        RunCase{"FootNumbers",
                {"/p", "/np", "/pl=4"},
                "dog\nfox\nxyz",
                lines({"dog", "fox", "xyz", sp(27) + "p#a"}) + "\f",
                0},
        RunCase{"FootNumbersLastPageFilled",
                {"/p", "/np", "/pl=4"},
                "dog\n",
                lines({"dog", "", ""}) + sp(27) + "p#a\r\n\f",
                0},
        RunCase{"HeadNumbers",
                {"/p", "/tp", "/np", "/pl=3"},
                "dog\nfox",
                lines({sp(27) + "p#a", "dog", "fox"}) + "\f" + sp(27) + "p#b\r\n\f",
                0},
        RunCase{"TopMarginPlainPages",
                {"/p", "/pl=3", "/tm=1"},
                "dog\nfox\nxyz",
                lines({"", "dog", "fox", "xyz"}) + "\f\r\n",
                0},
        RunCase{"NoPaginationLeavesPendingText",
                {},
                kLong,
                lines({"xyz xyz xyz xyz xyz xyz xyz"}) + "xyz ",
                0},
        RunCase{"HeadPlacementPendingTextThenFormFeed",
                {"/p", "/tp"},
                kLong,
                lines({"xyz xyz xyz xyz xyz xyz xyz"}) + "xyz \f",
                0},
        RunCase{"PrintPagesByLineCount",
                {"/ppn=l", "/ppl=2"},
                "dog\nfox\nxyz\n",
                lines({"dog", "fox", kRule + "p#a", "xyz", "", kRule + "p#b"}),
                0},
        RunCase{"PrintPageAtFormFeedEndsPendingLine",
                {"/ppn=f"},
                kLong + "\n\fdog",
                lines({"xyz xyz xyz xyz xyz xyz xyz", "xyz ", kRule + "p#a", "dog"}),
                0},
        RunCase{"TildeCommandsAndStop",
                {"/te"},
                "~cdog\nfox ~n xyz\n~tend\nnever",
                lines({sp(13) + "dog", "fox ", "", "xyz", "end"}),
                10},
        RunCase{"FormFeedCommandFillsPage",
                {"/te", "/p", "/pl=3"},
                "dog\n~f\nfox",
                lines({"dog", "", ""}) + "\f" + lines({"", "fox"}) + "\r\n\f",
                0},
        // The last page in each placement, and where the run stops early.
        RunCase{"FootTitleOnly",
                {"/p", "/pl=3", "/title=dog"},
                "fox\nxyz",
                lines({"fox", "xyz", "", sp(13) + "dog"}) + "\f",
                0},
        RunCase{"HeadTitleAndNumbers",
                {"/p", "/tp", "/np", "/pl=3", "/title=dog"},
                "fox\nxyz\ncat",
                lines({sp(12) + "dog" + sp(12) + "p#a", "fox", "xyz"}) + "\f" +
                    lines({sp(12) + "dog" + sp(12) + "p#b", "cat"}) + "\f",
                0},
        RunCase{"HeadTopMarginBeforeFirstHeadLine",
                {"/p", "/tp", "/np", "/pl=3", "/tm=2"},
                "dog",
                lines({"", "", sp(27) + "p#a", "dog"}) + "\f",
                0},
        RunCase{"PlainPagesEndingAtPageEndAddNothing",
                {"/p", "/pl=2"},
                "dog\nfox",
                lines({"dog", "fox"}) + "\f",
                0},
        RunCase{"FootNumbersEndingAtPageEndAddNothing",
                {"/p", "/np", "/pl=3"},
                "dog\nfox",
                lines({"dog", "fox", sp(27) + "p#a"}) + "\f",
                0},
        // A page of one line with numbers leaves no counted line; it is
        // taken as one line, so every line gets its page number.
        RunCase{"PageLengthOneWithNumbers",
                {"/p", "/np", "/pl=1"},
                "dog\nfox",
                lines({"dog", sp(27) + "p#a"}) + "\f" + lines({"fox", sp(27) + "p#b"}) + "\f",
                0},
        // Text left pending at the top of a page still gets its page
        // finished.
        RunCase{"FootPendingLineAtTopOfPage",
                {"/p", "/pl=2"},
                "dog\n" + kLong,
                lines({"dog", "xyz xyz xyz xyz xyz xyz xyz"}) + "\f" + lines({"xyz ", ""}) + "\f",
                0},
        RunCase{"SpacingLineCarriesOntoNextPage",
                {"/p", "/ls=2", "/pl=3"},
                "dog\nfox",
                lines({"dog", "", "fox"}) + "\f" + lines({"", "", ""}) + "\f",
                0},
        RunCase{"StopCommandFinishesTheLastPage",
                {"/te", "/p", "/np", "/pl=4"},
                "dog\n~tfox\nnever",
                lines({"dog", "fox", "", sp(27) + "p#a"}) + "\f",
                10},
        // A form feed ending a pending line: the line end and the indicator
        // line, each counted once, so that the page holds its four lines.
        RunCase{"PrintPageAtFormFeedCountsOnce",
                {"/ppn=f", "/p", "/pl=4"},
                kLong + "\n\fdog",
                lines({"xyz xyz xyz xyz xyz xyz xyz", "xyz ", kRule + "p#a", "dog"}) + "\f",
                0},
        RunCase{"TabColumnWidthZeroWritesOneSpace",
                {"/tc", "/tsz=0"},
                "dog\tfox",
                lines({"dog fox"}),
                0},
        RunCase{"TabColumnToNextStop", {"/tc"}, "dog\tfox", lines({"dog  fox"}), 0},
        // Settings no page can be built from still write every word.
        RunCase{"NegativeMarginsLoseNothing",
                {"/lm=-3", "/rm=-2", "/tm=-1", "/p", "/pl=2"},
                "ab cd",
                lines({"a", "b"}) + "\f" + lines({"c", "d"}) + "\f",
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// "c" at the page wait ends the pauses for the rest of the run; the
// prompt is shown in quiet mode too, and its row is cleared afterwards.
TEST(WholeRuns, PageWaitUntilContinuous) {
  TestRun t;
  t.fs.files["in.txt"] = "dog\nfox\nxyz";
  t.z.argv = {"zan", "in.txt", "run.brl", "/q", "/bs", "/1", "/p", "/pl=1", "/w"};
  t.console.type("xcz");
  EXPECT_EQ(zanmain(t.z), 0);
  EXPECT_EQ(t.fs.files["run.brl"], "dog\r\n\ffox\r\n\fxyz\r\n\f");
  ASSERT_EQ(t.console.keys.size(), 1u);  // the third page end did not wait
  EXPECT_EQ(t.console.keys.front() & 0xFF, static_cast<uint32_t>('z'));
  EXPECT_EQ(t.z.lay.pagewait_now, 0);
  EXPECT_EQ(t.z.set.pagewait, 1);  // the option stays as given
  EXPECT_NE(t.console.transcript.find("Page wait: press a key to resume; (c=continuous): "),
            std::string::npos);
  EXPECT_EQ(t.console.row_trimmed(25), "");
}

// Escape stops the run after the page wait has taken the key before it;
// the last page is still filled to its end.
TEST(WholeRuns, EscapeStillFinishesTheLastPage) {
  TestRun t;
  t.fs.files["in.txt"] = "dog\nfox\nxyz\n";
  t.z.argv = {"zan", "in.txt", "run.brl", "/q", "/bs", "/1", "/p", "/pl=3", "/ls=2", "/w"};
  t.console.type("k");
  t.console.later();  // Escape is pressed once the page wait has taken "k"
  t.console.press(con::kKeyEscape);
  EXPECT_EQ(zanmain(t.z), 7);
  EXPECT_EQ(t.fs.files["run.brl"], lines({"dog", "", "fox"}) + "\f" + lines({"", "", ""}) + "\f");
}

TEST(WholeRuns, PageCountIsThePagesWritten) {
  TestRun t;
  t.fs.files["in.txt"] = "dog\nfox\nxyz\n";
  t.z.argv = {"zan", "in.txt", "run.brl", "/1", "/p", "/tp", "/np", "/pl=3", "/fn=7"};
  EXPECT_EQ(zanmain(t.z), 0);
  EXPECT_EQ(t.z.lay.pg.pages_written, 3);
  EXPECT_NE(t.console.screen().find("3 pages generated"), std::string::npos) << t.console.screen();
}

}  // namespace
}  // namespace zan
