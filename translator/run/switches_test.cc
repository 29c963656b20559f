/*
 * Checks how switch strings change a run's settings, first one string at a time through
 * processcmdstring, then as an argument list through commandhandler. The tests work on a TestRun,
 * whose settings start at the built-in defaults and whose console keeps what was shown, how often
 * the bell rang and which typed keys are left. Strings are copied into a std::string first,
 * because processcmdstring may lower its argument in place and a literal must not be written to.
 * The report of an unknown switch begins with a bell, so a bell count of zero means the string was
 * recognised.
 */
#include "translator/run/switches.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "translator/run/test_run.h"

namespace zan {
namespace {

struct SwitchCase {
  const char* text;
  // Reads the result back from the settings. Where one switch touches two settings, or two
  // switches look alike, both are packed into one number: macros * 10 + t_margin is 10 after "/tm"
  // and 4 after "/tm=4", so a mix-up of the two shows.
  std::function<int(const Settings&)> field;
  int want;
};

// Every switch of the table, in its order, with the setting it must change.
// Each case starts from the built-in defaults, so a switch wired to the
// wrong setting, or never matched, fails here.
TEST(Switches, EachSwitchSetsItsSetting) {
  // "/rpt=-2" stores the -2 and turns philter off, hence -2 * 10 + 0 = -20. "/rm=40" wants 39, as
  // the margin is stored one less than typed.
  const SwitchCase cases[] = {
      {"/rpt=6", [](const Settings& s) { return s.repeat_value * 10 + s.philter; }, 61},
      {"/rpt=0", [](const Settings& s) { return s.philter; }, 0},
      {"/rpt=-2", [](const Settings& s) { return s.repeat_value * 10 + s.philter; }, -20},
      {"/ls=2", [](const Settings& s) { return s.linespacing; }, 2},
      {"/ns", [](const Settings& s) { return s.nostrip; }, 1},
      {"/w", [](const Settings& s) { return s.pagewait; }, 1},
      {"/o", [](const Settings& s) { return s.omode; }, 0},
      {"/f", [](const Settings& s) { return s.format; }, 1},
      {"/1", [](const Settings& s) { return s.grade1; }, 1},
      {"/a", [](const Settings& s) { return s.omode; }, 1},
      {"/q", [](const Settings& s) { return s.quiet; }, 1},
      {"/s", [](const Settings& s) { return s.donottranslate; }, 1},
      {"/sc", [](const Settings& s) { return s.stripcnt; }, 1},
      {"/sf", [](const Settings& s) { return s.stripff; }, 1},
      {"/sg", [](const Settings& s) { return s.stripgraphics; }, 1},
      {"/u", [](const Settings& s) { return s.format; }, 0},
      {"/p", [](const Settings& s) { return s.pagination; }, 1},
      {"/np", [](const Settings& s) { return s.pagenumbering; }, 1},
      {"/ppn=f", [](const Settings& s) { return s.pp_flag; }, 2},
      {"/te", [](const Settings& s) { return s.cmds; }, 1},
      {"/tc", [](const Settings& s) { return s.t_columns; }, 1},
      {"/ppn=l", [](const Settings& s) { return s.pp_flag; }, 1},
      {"/nb", [](const Settings& s) { return s.brackets; }, 0},
      {"/tm", [](const Settings& s) { return s.macros * 10 + s.t_margin; }, 10},
      {"/tp", [](const Settings& s) { return s.header; }, 1},
      {"/bs", [](const Settings& s) { return s.beep; }, 0},
      {"/ppl=40", [](const Settings& s) { return s.pp_length; }, 40},
      {"/fn=7", [](const Settings& s) { return s.pagenumber; }, 7},
      {"/pl=66", [](const Settings& s) { return s.pagelength; }, 66},
      {"/lm=-3", [](const Settings& s) { return s.l_margin; }, -3},
      {"/mb=0", [](const Settings& s) { return s.maxblank; }, 0},
      {"/ms=3", [](const Settings& s) { return s.maxspace; }, 3},
      {"/rtn", [](const Settings& s) { return s.nolinefeed; }, 1},
      {"/tm=4", [](const Settings& s) { return s.macros * 10 + s.t_margin; }, 4},
      {"/rm=40", [](const Settings& s) { return s.r_margin; }, 39},
      {"/ts=8", [](const Settings& s) { return s.tabsize; }, 8},
      {"/tsz=6", [](const Settings& s) { return s.tabstops; }, 6},
      {"/i", [](const Settings& s) { return s.indent * 10 + s.outdent; }, 10},
      {"/out", [](const Settings& s) { return s.indent * 10 + s.outdent; }, 1},
      {"/is=3", [](const Settings& s) { return s.indentsize; }, 3},
      // Case, blanks before the number, a sign and text after it.
      {"/P", [](const Settings& s) { return s.pagination; }, 1},
      {"/ppn=L", [](const Settings& s) { return s.pp_flag; }, 1},
      {"/PL=66x", [](const Settings& s) { return s.pagelength; }, 66},
      {"/pl= \t66", [](const Settings& s) { return s.pagelength; }, 66},
      {"/fn=+5 first page", [](const Settings& s) { return s.pagenumber; }, 5},
      // A number is read into 16 bits and stored unchecked.
      {"/pl=70000", [](const Settings& s) { return s.pagelength; }, 70000 - 65536},
      {"/lm=40000", [](const Settings& s) { return s.l_margin; }, 40000 - 65536},
  };
  for (const SwitchCase& c : cases) {
    TestRun t;
    std::string text = c.text;
    processcmdstring(t.z, text.data());
    EXPECT_EQ(c.field(t.z.set), c.want) << c.text;
    // "/f" and "/s" want values that are already the defaults, so for them the silent console is
    // what shows that the switch was matched.
    EXPECT_EQ(t.console.bells, 0) << c.text << " was reported";
  }
}

TEST(Switches, LaterSwitchWins) {
  TestRun t;
  // All eight go to the same run in pairs that write the same setting, so the order matters: "/o"
  // sets omode to 0 and "/a" then makes it 1.
  for (const char* s : {"/q", "/v", "/w", "/cnt", "/u", "/f", "/o", "/a"}) {
    std::string text = s;
    processcmdstring(t.z, text.data());
  }
  EXPECT_EQ(t.z.set.quiet, 0);
  EXPECT_EQ(t.z.set.pagewait, 0);
  EXPECT_EQ(t.z.set.format, 1);
  EXPECT_EQ(t.z.set.omode, 1);
}

// A string that is no switch is shown in lower case with a bell, a key is
// awaited (one, any, Escape included), and nothing is set.
TEST(Switches, UnknownSwitchIsReportedAndWaitsForOneKey) {
  // Near misses: a trailing blank, a number switch with no digits or just a sign, a title without
  // its "=", a missing slash.
  for (const char* bad : {"/p ", "/PL=x", "/pl=", "/title", "p", "/rm=-", "/xyz"}) {
    TestRun t;
    // Escape is taken by the wait and "k" must stay queued. Escape makes processcmdstring return
    // -1, which this test does not look at.
    t.console.type(
        "\x1b"
        "k");
    std::string text = bad;
    // The expected text is lowered the same way as in processcmdstring, whose report comes after
    // the lowering.
    std::string lowered = text;
    for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    processcmdstring(t.z, text.data());
    EXPECT_EQ(t.console.transcript, "\aUnknown switch '" + lowered + "'\npress a key:  ") << bad;
    EXPECT_EQ(t.console.bells, 1) << bad;
    ASSERT_EQ(t.console.keys.size(), 1u) << bad;  // exactly one key was read
    EXPECT_EQ(t.z.set.pagination, 0);
    EXPECT_EQ(t.z.set.pagelength, 25);
    EXPECT_EQ(t.z.set.r_margin, 30);
  }
}

// Both strings return on their first character, before any lowering or lookup, so the name after
// "@" is not looked at here.
TEST(Switches, EmptyAndAtStringsAreIgnoredSilently) {
  TestRun t;
  std::string empty;
  std::string at = "@some.cfg";
  processcmdstring(t.z, empty.data());
  processcmdstring(t.z, at.data());
  EXPECT_EQ(t.console.transcript, "");
}

// The title is recognised before the string is lowered, which is why its case survives even when
// the switch itself is in capitals.
TEST(Switches, TitleKeepsItsCaseAndAnEmptyTitleKeepsTheFlag) {
  TestRun t;
  std::string text = "/TITLE=My Book";
  processcmdstring(t.z, text.data());
  EXPECT_STREQ(t.z.set.title, "My Book");
  EXPECT_EQ(t.z.set.istitle, 1);

  // An empty title overwrites the text with nothing, but the flag is set only for a non-empty
  // title and not cleared here, so it stays 1 from the title before.
  std::string empty = "/title=";
  processcmdstring(t.z, empty.data());
  EXPECT_STREQ(t.z.set.title, "");
  EXPECT_EQ(t.z.set.istitle, 1);

  TestRun fresh;
  processcmdstring(fresh.z, empty.data());
  EXPECT_EQ(fresh.z.set.istitle, 0);
}

// The buffer holds 128 characters and the last is kept for the terminating null, so 127 of the 200
// remain.
TEST(Switches, OverlongTitleIsCutTo127) {
  TestRun t;
  std::string text = "/title=" + std::string(200, 'x');
  processcmdstring(t.z, text.data());
  EXPECT_EQ(std::string(t.z.set.title), std::string(127, 'x'));
}

struct ArgsCase {
  std::vector<std::string> args;  // after the two file names
  std::string title;
  int pagination;
  int bells;  // one per reported switch
};

TEST(Switches, CommandHandlerJoinsABareTitleWithTheNextWord) {
  const ArgsCase cases[] = {
      {{"/title=", "My Book", "/p"}, "My Book", 1, 0},
      {{"/title=My Book", "/p"}, "My Book", 1, 0},
      // The word after a bare "/title=" is the title even if it is a switch.
      {{"/title=", "/p"}, "/p", 0, 0},
      // Unquoted, only the first word is the title; the second is reported.
      {{"/title=Two", "Words"}, "Two", 0, 1},
      {{"/title=", "Two", "Words"}, "Two", 0, 1},
      // A bare "/title=" at the end has nothing to join and sets nothing.
      {{"/p", "/title="}, "kept", 1, 0},
  };
  for (const ArgsCase& c : cases) {
    TestRun t;
    // A title set beforehand tells "left alone" from "set to empty": in the last case a bare
    // "/title=" passed on to titlehandler would have wiped it.
    std::snprintf(t.z.set.title, sizeof t.z.set.title, "kept");
    // commandhandler starts at argv[3], so three words must stand before the switches.
    t.z.argv = {"zan", "in", "out"};
    t.z.argv.insert(t.z.argv.end(), c.args.begin(), c.args.end());
    commandhandler(t.z);
    EXPECT_EQ(std::string(t.z.set.title), c.title) << c.args[0];
    EXPECT_EQ(t.z.set.pagination, c.pagination) << c.args[0];
    // No key is typed for the reported words; commandhandler ignores the result of
    // processcmdstring and goes on to the next word.
    EXPECT_EQ(t.console.bells, c.bells) << c.args[0];
  }
}

TEST(Switches, CommandHandlerReportsInLowerCaseAndLeavesArgvAlone) {
  TestRun t;
  t.z.argv = {"zan", "in", "out", "/title=Two", "Words"};
  commandhandler(t.z);
  EXPECT_NE(t.console.transcript.find("Unknown switch 'words'"), std::string::npos);
  // The lowering is done on a copy of each word, so argv keeps the capital that the report has
  // lost.
  EXPECT_EQ(t.z.argv[4], "Words");
}

}  // namespace
}  // namespace zan
