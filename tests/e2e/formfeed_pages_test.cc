// Form feeds of the text in braille pages, through the real zan: every
// page comes out with its full count of lines and its number where it
// belongs, and no form feed lands inside a page; without pages the form
// feeds pass as they always did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/test_text.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

RunResult zan(const TempDir& dir, const std::vector<std::string>& args) {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.no_input = true;
  opt.unsetenv = {"ZAN", "XDG_CONFIG_HOME", "HOME"};
  std::vector<std::string> argv{ZAN_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::run_program(argv, opt);
}

// Form feeds at the start of a line, inside one, after a paragraph left
// pending, two in a row, and one right after a page has ended.
const std::string kText =
    "First line\n"
    "Second\fafter the feed on the same line\n"
    "\f\n"
    "A paragraph long enough to run over more than one braille line, so that its end is left "
    "pending\n"
    "\fthe next sheet\n"
    "\f\f\n"
    "one\ntwo\nthree\nfour\nfive\n"
    "\flast\n";

std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
    parts.push_back(s.substr(from, at - from));
  parts.push_back(s.substr(from));
  return parts;
}

// The braille page number: the number sign and the digits as letters.
std::string pagenumber(int n) {
  std::string digits = std::to_string(n);
  std::string s = "p#";
  for (char d : digits) s += d == '0' ? 'j' : static_cast<char>('a' + (d - '1'));
  return s;
}

struct Layout {
  std::vector<std::string> switches;
  int lines;     // lines on every page
  bool numbers;  // a number on every page
  bool head;     // the number at the head instead of the foot
  int top = 0;   // the top margin, which also follows the last page
};

TEST(FormFeedPages, EveryPageHasItsLinesAndItsNumber) {
  const std::vector<Layout> layouts = {
      {{"/p", "/np", "/pl=6"}, 6, true, false},
      {{"/p", "/np", "/pl=6", "/ppn=f"}, 6, true, false},
      {{"/p", "/np", "/pl=6", "/ppn=f", "/sf"}, 6, true, false},
      {{"/p", "/np", "/pl=6", "/tp"}, 6, true, true},
      {{"/p", "/np", "/pl=6", "/tp", "/ppn=f"}, 6, true, true},
      {{"/p", "/np", "/pl=6", "/ls=2"}, 6, true, false},
      {{"/p", "/np", "/pl=7", "/tm=1", "/title=Feeds"},
       8,
       true,
       false,
       1},  // the top margin is not counted
      {{"/p", "/pl=5"}, 5, false, false},
  };
  for (const Layout& l : layouts) {
    std::string what;
    for (const std::string& s : l.switches) what += s + " ";
    TempDir dir;
    dir.write("in.txt", kText);
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/o", "/rm=31"};
    args.insert(args.end(), l.switches.begin(), l.switches.end());
    const RunResult r = zan(dir, args);
    ASSERT_EQ(r.status, 0) << what << r.err;
    const std::string out = dir.read("out.brl");
    std::vector<std::string> pages = split(out, "\f");
    // After the last page's form feed: nothing but a next page's top margin.
    std::string after;
    for (int i = 0; i < l.top; ++i) after += "\r\n";
    EXPECT_EQ(pages.back(), after) << what;
    pages.pop_back();
    // The top margin opens every page; the first one's too.
    for (std::string& page : pages) {
      EXPECT_EQ(page.substr(0, after.size()), after) << what;
    }
    EXPECT_GE(pages.size(), 4u) << what;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // A page of whole lines: a form feed only ever follows a line end
      // (with the head placement, the first page's head line starts it).
      std::vector<std::string> lines = split(pages[p], "\r\n");
      ASSERT_EQ(lines.back(), "") << what << "page " << p + 1 << ": " << pages[p];
      lines.pop_back();
      // With the number at the head, the last page ends where the text
      // does; every other page is full.
      if (l.head && p + 1 == pages.size()) {
        EXPECT_LE(static_cast<int>(lines.size()), l.lines) << what;
      } else {
        EXPECT_EQ(static_cast<int>(lines.size()), l.lines) << what << "page " << p + 1 << ":\n"
                                                           << pages[p];
      }
      if (!l.numbers || lines.empty()) continue;
      const std::string& numbered = l.head ? lines[static_cast<std::size_t>(l.top)] : lines.back();
      const std::string want = pagenumber(static_cast<int>(p) + 1);
      EXPECT_EQ(numbered.size(), 30u) << what << "page " << p + 1 << ": " << numbered;
      EXPECT_EQ(numbered.substr(numbered.size() - want.size()), want) << what << "page " << p + 1;
    }
  }
}

TEST(FormFeedPages, TheTextAfterAFormFeedStartsTheNextSheet) {
  TempDir dir;
  dir.write("in.txt", "a\nb\fc\n");
  const RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/o", "/p", "/np", "/pl=5", "/rm=11"});
  ASSERT_EQ(r.status, 0) << r.err;
  // b ends the first page, filled with blank lines up to its number; c
  // opens the second.
  EXPECT_EQ(dir.read("out.brl"),
            "a\r\n;b\r\n\r\n\r\n       p#a\r\n\f"
            ";c\r\n\r\n\r\n\r\n       p#b\r\n\f");
}

TEST(FormFeedPages, WithoutPagesTheFormFeedsPass) {
  TempDir dir;
  dir.write("in.txt", kText);
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, {"/np"}, {"/u", "/p"}}) {
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/o"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = zan(dir, args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string out = dir.read("out.brl");
    // Each of the six form feeds of the text is written where it stands.
    std::size_t feeds = 0;
    for (char c : out) feeds += c == '\f' ? 1 : 0;
    EXPECT_EQ(feeds, 6u) << (extra.empty() ? "defaults" : extra[0]);
    EXPECT_NE(out.find(",second\f"), std::string::npos);
  }
}

}  // namespace
