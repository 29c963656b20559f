#include "translator/run/tilde.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "translator/engine/accents.h"
#include "translator/format/format_fixture.h"
#include "translator/format/outline.h"
#include "translator/format/pages.h"
#include "translator/run/lineloop.h"
#include "translator/run/test_run.h"

namespace zan {
namespace {

using fmt_test::abcd;
using fmt_test::lines;
using fmt_test::sp;

// A fresh run with the braille of one input line placed in the braille line
// the way the engine leaves it, laid out through the run's call.
struct Fmt {
  TestRun t;
  Zan& z = t.z;

  LayoutContext& lay() { return t.lay(); }
  void put(const std::string& braille) {
    t.sync();
    std::memcpy(z.eng.out.outbuf, braille.data(), braille.size());
    z.eng.out.outbuf[braille.size()] = '\0';
    z.eng.out.optr = static_cast<int16_t>(braille.size());
  }
  // One translated input line through the run's call of the formatter.
  void send(const std::string& braille) {
    put(braille);
    sendbraille(z);
    z.eng.out.optr = 0;
  }
  std::string out() { return t.output(); }
};

// Carries out "~" followed by ch, the tilde already passed.
void cmd(Fmt& f, char ch) {
  f.t.sync();
  f.z.eng.in.inbuf[0] = ch;
  f.z.eng.in.inbuf[1] = '\0';
  f.z.eng.in.ibuflen = 1;
  f.z.eng.in.iptr = 0;
  dotildeprocessing(f.z);
  EXPECT_EQ(f.z.eng.in.iptr, 1);
}

// What the run does with each input line: directive off, the commands at
// its start, the translation, sendline.
void runline(Fmt& f, const std::string& text) {
  f.t.place(text);
  f.z.lay.directive = 0;
  while (f.z.eng.in.inbuf[f.z.eng.in.iptr] == '~') {
    ++f.z.eng.in.iptr;
    dotildeprocessing(f.z);
  }
  translate(f.z);
  sendbraille(f.z);
}

void grade1(Fmt& f) {
  f.z.set.grade1 = 1;
  f.z.set.cmds = 1;
}

TEST(Tilde, SettingCommands) {
  struct Case {
    char ch;
    int16_t EngineContext::*engine;
    int16_t RunState::*state;
    int16_t before, after;
  };
  const Case cases[] = {
      {'1', &EngineContext::grade1_now, nullptr, 0, 1},
      {'2', &EngineContext::grade1_now, nullptr, 1, 0},
      {'i', &EngineContext::italix, nullptr, 0, 1},
      {'I', &EngineContext::italix, nullptr, 1, 0},
      {'u', &EngineContext::underline, nullptr, 0, 1},
      {'U', &EngineContext::underline, nullptr, 1, 0},
      {'t', nullptr, &RunState::escape, 0, 1},
      {'T', nullptr, &RunState::escape, 0, 1},
  };
  for (const Case& c : cases) {
    Fmt f;
    int16_t& v = c.engine ? f.z.eng.*c.engine : f.z.run.*c.state;
    v = c.before;
    cmd(f, c.ch);
    EXPECT_EQ(v, c.after) << c.ch;
    EXPECT_EQ(f.out(), "") << c.ch;
    EXPECT_STREQ(f.z.eng.out.outbuf, "") << c.ch;
  }
}

TEST(Tilde, LiteralCharacters) {
  for (auto [ch, want] : {std::pair<char, const char*>{'~', "ab~"},
                          {'x', "abx"},
                          {'3', "ab3"},
                          {'Z', "abZ"},
                          {'!', "ab!"}}) {
    Fmt f;
    f.put("ab");
    cmd(f, ch);
    EXPECT_EQ(f.t.outbuf(), want);
    EXPECT_EQ(f.z.eng.out.optr, 3);
  }
}

TEST(Tilde, AtEndOfLineNothingHappens) {
  Fmt f;
  f.t.place("ab~");
  f.z.eng.in.iptr = 3;
  dotildeprocessing(f.z);
  EXPECT_EQ(f.z.eng.in.iptr, 3);
  EXPECT_STREQ(f.z.eng.out.outbuf, "");
}

TEST(Tilde, BellAndWaitUseOnlyTheConsole) {
  Fmt f;
  cmd(f, 'b');
  cmd(f, 'B');
  EXPECT_EQ(f.t.console.bells, 2);
  f.t.console.type("k");
  cmd(f, 'w');
  EXPECT_TRUE(f.t.console.keys.empty());
  f.t.console.type("k");
  cmd(f, 'W');
  EXPECT_TRUE(f.t.console.keys.empty());
  EXPECT_EQ(f.out(), "");
}

TEST(Tilde, LayoutCommandsSetTheModes) {
  struct Case {
    char ch;
    int indent, outdent, directive;
  };
  for (const Case& c : {Case{'l', 1, 0, 0}, Case{'L', 1, 0, 0}, Case{'o', 0, 1, 1},
                        Case{'O', 0, 1, 1}, Case{'p', 0, 0, 0}, Case{'P', 0, 0, 0},
                        Case{'c', 1, 1, 1}, Case{'C', 1, 1, 1}, Case{'f', 1, 1, 0}}) {
    Fmt f;
    f.z.set.indent = 1;
    f.z.set.outdent = 1;
    f.t.sync();
    f.z.lay.directive = 1;  // "~o" leaves it as it was
    cmd(f, c.ch);
    EXPECT_EQ(f.z.lay.indent_now, c.indent) << c.ch;
    EXPECT_EQ(f.z.lay.outdent_now, c.outdent) << c.ch;
    EXPECT_EQ(f.z.lay.directive, c.directive) << c.ch;
  }
}

// Commands in the middle of a line: the text before them is laid out with
// the settings in force at that point, the rest is collected afresh.
TEST(Tilde, MidLineFlushes) {
  struct Case {
    const char* name;
    char ch;
    std::string expected;  // for "ab cd", the command, then "ef"
  };
  const Case cases[] = {
      {"Centre", 'c', lines({sp(12) + "ab cd", sp(14) + "ef"})},
      {"FirstLineIndent", 'o', lines({"  ab cd", "  ef"})},
      {"HangingIndent", 'l', lines({"ab cd", "ef"})},
      {"NewLine", 'n', lines({"ab cd", "", "ef"})},
      {"Plain", 'p', lines({"ab cd", "ef"})},
      {"FormFeedUnpaginated", 'f', lines({"ab cd", "ef"})},
  };
  for (const Case& c : cases) {
    Fmt f;
    f.put("ab cd");
    cmd(f, c.ch);
    EXPECT_EQ(f.z.eng.out.optr, 0) << c.name;
    std::strcpy(f.z.eng.out.outbuf, "ef");
    sendbraille(f.z);
    EXPECT_EQ(f.out(), c.expected) << c.name;
  }
}

TEST(Tilde, PendingLineIsEndedBeforeTheCommand) {
  struct Case {
    char ch;
    std::string after;  // what follows the pending "abcd " for the line "~<ch>ab"
  };
  for (const Case& c : {Case{'c', " \r\n" + sp(14) + "ab\r\n"}, Case{'l', " \r\nab\r\n"},
                        Case{'o', " \r\n  ab\r\n"}, Case{'p', " \r\nab\r\n"},
                        Case{'f', " \r\nab\r\n"}, Case{'n', " \r\nab\r\n"}}) {
    Fmt f;
    f.send(abcd(7));
    f.z.lay.directive = 0;
    cmd(f, c.ch);
    EXPECT_EQ(f.z.lay.line.midline, 0) << c.ch;
    f.send("ab");
    EXPECT_EQ(f.out(), lines({abcd(6)}) + "abcd" + c.after) << c.ch;
  }
}

TEST(Tilde, FormFeedFillsThePage) {
  struct Case {
    const char* name;
    int pagelength, linespacing, l_count;
    std::string expected;
    int l_count_after, pages;
  };
  const std::string nl = "\r\n";
  auto rep = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const Case cases[] = {
      {"SingleSpacing", 24, 1, 10, rep(nl, 14) + "\f", 0, 1},
      {"AtTopOfPageNothing", 24, 1, 0, "", 0, 0},
      {"DoubleSpacingReachesAPageEndLater", 5, 2, 2,
       nl + nl + nl + "\f" + nl + nl + nl + nl + nl + "\f", 0, 2},
      {"DoubleSpacingThatNeverLandsStopsAtFirstPageEnd", 4, 2, 1, nl + nl + nl + "\f" + nl, 1, 1},
      {"SpacingOfAWholePageStopsAtFirstPageEnd", 4, 4, 1, nl + nl + nl + "\f" + nl, 1, 1},
  };
  for (const Case& c : cases) {
    Fmt f;
    f.z.set.pagination = 1;
    f.z.set.pagelength = static_cast<uint16_t>(c.pagelength);
    f.z.set.linespacing = static_cast<int16_t>(c.linespacing);
    f.z.lay.pg.l_count = static_cast<int16_t>(c.l_count);
    cmd(f, 'f');
    EXPECT_EQ(f.out(), c.expected) << c.name;
    EXPECT_EQ(f.z.lay.pg.l_count, c.l_count_after) << c.name;
    EXPECT_EQ(f.z.lay.pg.pages_written, c.pages) << c.name;
  }
}

TEST(Tilde, HugeLineSpacingFormFeedEnds) {
  Fmt f;
  f.z.set.pagination = 1;
  f.z.set.pagelength = 65535;
  f.z.set.linespacing = 32767;
  f.z.lay.pg.l_count = 1;
  cmd(f, 'f');
  EXPECT_EQ(f.z.lay.pg.pages_written, 1);
}

TEST(Tilde, UnformattedStillFlushesAndWritesLineEnds) {
  Fmt f;
  f.z.set.format = 0;
  f.put("ab cd");
  cmd(f, 'c');
  EXPECT_EQ(f.z.lay.directive, 1);
  f.put("ef");
  cmd(f, 'n');
  cmd(f, 'f');
  f.send("gh");
  EXPECT_EQ(f.out(), lines({"ab cd", "ef", "", "gh"}));
}

// Whole input lines, commands at the start and between words, through the
// scanner.  Grade 1 lower-case words pass unchanged, which keeps the braille
// readable here.
TEST(TildeLines, ThroughTheScanner) {
  struct Case {
    const char* name;
    std::vector<std::string> input;
    std::string expected;
  };
  const Case cases[] = {
      {"OnlyCentre", {"~c"}, lines({sp(15)})},
      {"OnlyPlainAddsBlankLine", {"xyz", "~p"}, lines({"xyz", ""})},
      {"OnlyNewLine", {"~n"}, lines({"", ""})},
      {"OnlyHangingIndentAddsBlankLine", {"xyz", "~l"}, lines({"xyz", ""})},
      {"OnlyFormFeedUnpaginatedAddsBlankLine", {"xyz", "~f"}, lines({"xyz", ""})},
      {"CentreMidLine", {"dog xyz ~c fox"}, lines({sp(11) + "dog xyz ", sp(13) + "fox"})},
      {"FirstLineIndentMidLine", {"dog ~o fox"}, lines({"  dog ", "  fox"})},
      {"CentreAfterPendingLine",
       {"xyz xyz xyz xyz xyz xyz xyz xyz", "~cdog"},
       lines({"xyz xyz xyz xyz xyz xyz xyz", "xyz ", sp(13) + "dog"})},
      {"DoubleTildeAndTrailingTilde", {"dog ~~fox~"}, lines({"dog ~fox"})},
      {"TypeformsAtLineStart", {"~i~udog fox"}, lines({"._dog ._fox"})},
      {"LiteralLetter", {"~xyz"}, lines({"xyz"})},
  };
  for (const Case& c : cases) {
    Fmt f;
    grade1(f);
    for (const auto& l : c.input) runline(f, l);
    EXPECT_EQ(f.out(), c.expected) << c.name;
  }
}

// Commands between words that change the settings or the layout for what
// follows on the same line.
TEST(TildeLines, MidLineSettingsThroughTheScanner) {
  const std::string kLong = "xyz xyz xyz xyz xyz xyz xyz xyz";  // 31 cells
  struct Case {
    const char* name;
    std::function<void(Zan&)> setup;
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"GradeChangesForTheWordsAfter", [](Zan& z) { z.set.grade1 = 0; }, "and ~1and ~2and",
       lines({"& and &"})},
      {"UnderlineToggledOff", nullptr, "~udog ~ufox", lines({"_dog fox"})},
      {"HangingIndentAfterFlush", nullptr, "dog ~l" + kLong,
       lines({"dog ", "xyz xyz xyz xyz xyz xyz xyz", "  xyz"})},
      {"PlainAfterHangingIndent", [](Zan& z) { z.set.indent = 1; }, "dog ~p " + kLong,
       lines({"dog ", "xyz xyz xyz xyz xyz xyz xyz"}) + "xyz "},
      {"FormFeedFillsThePageMidLine",
       [](Zan& z) {
         z.set.pagination = 1;
         z.set.pagelength = 3;
       },
       "dog ~f fox", lines({"dog ", "", ""}) + "\f" + lines({"fox"})},
      {"CommandLettersNeverReachTheOutput", nullptr, "dog~bfox ~t~w end", lines({"dogfox end"})},
  };
  for (const Case& c : cases) {
    Fmt f;
    grade1(f);
    if (c.setup) c.setup(f.z);
    f.t.console.type("k");
    runline(f, c.input);
    EXPECT_EQ(f.out(), c.expected) << c.name;
  }
}

TEST(TildeLines, BellStopAndWaitMidLine) {
  Fmt f;
  grade1(f);
  f.t.console.type("k");
  runline(f, "dog ~b fox ~t ~w cat");
  EXPECT_EQ(f.t.console.bells, 2);  // the command's bell and the pause's own
  EXPECT_EQ(f.z.run.escape, 1);
  EXPECT_TRUE(f.t.console.keys.empty());  // the pause took the key
  EXPECT_EQ(f.out(), lines({"dog fox cat"}));
}

TEST(TildeLines, CommandsOffAreText) {
  Fmt f;
  grade1(f);
  f.z.set.cmds = 0;
  runline(f, "dog ~c fox");
  EXPECT_EQ(f.z.lay.directive, 0);
  // The tilde is copied as it stands; the single letter after it is a
  // word of its own with its letter sign.
  EXPECT_EQ(f.out(), lines({"dog ~;c fox"}));
}

}  // namespace
}  // namespace zan

namespace zan {
namespace {

// A tilde before an accented letter of a decoded line gives the letter
// with its accent sign; before a character without braille, the
// placeholder, not the byte.
TEST(Tilde, LiteralsOfADecodedLine) {
  TestRun t;
  t.z.set.cmds = 1;
  t.place("x ~e~\x83");
  t.z.eng.in.markaccent(3);
  t.z.eng.in.accents = 1;
  t.z.eng.in.unmapped = 1;
  translate(t.z);
  EXPECT_EQ(t.outbuf(), std::string(";x `e") + kNoBraille);
}

}  // namespace
}  // namespace zan
