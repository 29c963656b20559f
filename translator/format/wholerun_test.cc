// Whole runs of the translator over small texts: the formatter as the run
// drives it, from the first page's top margin to the end of the last page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/format/format_fixture.h"
#include "translator/run/translation_run.h"

namespace zan {
namespace {

using fmt_test::lines;
using fmt_test::sp;

struct RunCase {
  // Becomes the test's name through the lambda at the end of the suite, so it must be unique and
  // hold only letters, digits or underscores, as gtest requires.
  const char* name;
  std::vector<std::string> switches;
  std::string input;
  std::string expected;
  // What zanmain returns: 10 when "~t" stops the run, 0 in the other cases.
  int status;
};

class WholeRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(WholeRuns, WritesExactBytes) {
  const RunCase& c = GetParam();
  TestRun t;
  t.fs.files["in.txt"] = c.input;
  t.z.argv = {"zan", "in.txt", "run.brl", "/q", "/bs", "/1"};
  for (const auto& s : c.switches) t.z.argv.push_back(s);
  EXPECT_EQ(zanmain(t.z), c.status);
  // The whole file is compared, so a closing form feed or a last line left without its line end
  // counts too.
  EXPECT_EQ(t.fs.files["run.brl"], c.expected);
}

// One cell more than the 30 of a page number line (27 blanks and "p#a"), so the eighth word is
// carried over as "xyz ".
const std::string kLong = "xyz xyz xyz xyz xyz xyz xyz xyz";  // 31 cells
const std::string kRule = std::string(26, '-');

// Worked cases: "~c" puts (30 - 3) / 2 = 13 blanks before "dog". "~t" still lets the rest of its
// own line, "end", through, but not the next line. With "/pl=3", "~f" after "dog" adds two blank
// lines to complete the page; the emptied command line then opens the next page as a blank line.
INSTANTIATE_TEST_SUITE_P(
    Formatter, WholeRuns,
    ::testing::Values(
        RunCase{"FootNumbers", {"/p", "/np", "/pl=4"}, "dog\nfox\nxyz",
                lines({"dog", "fox", "xyz", sp(27) + "p#a"}) + "\f", 0},
        RunCase{"FootNumbersLastPageFilled", {"/p", "/np", "/pl=4"}, "dog\n",
                lines({"dog", "", ""}) + sp(27) + "p#a\r\n\f", 0},
        RunCase{"HeadNumbers", {"/p", "/tp", "/np", "/pl=3"}, "dog\nfox",
                lines({sp(27) + "p#a", "dog", "fox"}) + "\f" + sp(27) + "p#b\r\n\f", 0},
        RunCase{"TopMarginPlainPages", {"/p", "/pl=3", "/tm=1"}, "dog\nfox\nxyz",
                lines({"", "dog", "fox", "xyz"}) + "\f\r\n", 0},
        RunCase{"NoPaginationLeavesPendingText", {}, kLong,
                lines({"xyz xyz xyz xyz xyz xyz xyz"}) + "xyz ", 0},
        RunCase{"HeadPlacementPendingTextThenFormFeed", {"/p", "/tp"}, kLong,
                lines({"xyz xyz xyz xyz xyz xyz xyz"}) + "xyz \f", 0},
        RunCase{"PrintPagesByLineCount", {"/ppn=l", "/ppl=2"}, "dog\nfox\nxyz\n",
                lines({"dog", "fox", kRule + "p#a", "xyz", "", kRule + "p#b"}), 0},
        RunCase{"PrintPageAtFormFeedEndsPendingLine", {"/ppn=f"}, kLong + "\n\fdog",
                lines({"xyz xyz xyz xyz xyz xyz xyz", "xyz ", kRule + "p#a", "dog"}), 0},
        RunCase{"TildeCommandsAndStop", {"/te"}, "~cdog\nfox ~n xyz\n~tend\nnever",
                lines({sp(13) + "dog", "fox ", "", "xyz", "end"}), 10},
        RunCase{"FormFeedCommandFillsPage", {"/te", "/p", "/pl=3"}, "dog\n~f\nfox",
                lines({"dog", "", ""}) + "\f" + lines({"", "fox"}) + "\r\n\f", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeRuns, PageCountIsThePagesWritten) {
  TestRun t;
  t.fs.files["in.txt"] = "dog\nfox\nxyz\n";
  // "/q" is left out here because the closing message is checked on the console. "/fn=7" shows
  // that the count does not depend on the number given there.
  t.z.argv = {"zan", "in.txt", "run.brl", "/1", "/p", "/tp", "/np", "/pl=3", "/fn=7"};
  EXPECT_EQ(zanmain(t.z), 0);
  EXPECT_EQ(t.z.pg.pages_written, 3);
  EXPECT_NE(t.console.screen().find("3 pages generated"), std::string::npos) << t.console.screen();
}

}  // namespace
}  // namespace zan
