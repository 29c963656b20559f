// The real zan binary on inputs at and past its limits: every byte value,
// a line of ten megabytes, ten million empty lines, lines of 100 000
// characters, a configuration file of a million lines, an exceptions file
// of 100 000 entries, and numbers and titles at the ends of 16 bits.  Each
// must end with its status and lose nothing of the text; no timing is
// asserted (speed is the benchmarks' business).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/test_text.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::repeat;

namespace fs = std::filesystem;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;

RunResult zan(const TempDir& dir, const std::vector<std::string>& args,
              const std::string& binary = kZan) {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.no_input = true;  // no keys: every question is answered with Escape
  opt.unsetenv = {"ZAN"};
  opt.timeout_ms = 120000;
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::run_program(argv, opt);
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every byte value but Ctrl-Z, which ends a DOS text, then a closing word
// that must still come out, then the Ctrl-Z.
std::string every_byte() {
  std::string s;
  for (int b = 0; b < 256; ++b)
    if (b != 26) s.push_back(static_cast<char>(b));
  return s + "\nzzz\n\x1a" + "never read";
}

TEST(FaultInputs, EveryByteValueUnderEveryMode) {
  TempDir dir;
  dir.write("in.txt", every_byte());
  const std::vector<std::vector<std::string>> modes = {
      {},
      {"/1"},
      {"/sc", "/sg", "/sf"},
      {"/ns", "/nb"},
      {"/tc", "/tsz=3"},
      {"/te", "/tm"},
      {"/u"},
      {"/rtn"},
      {"/ppn=f", "/p", "/np"},
      {"/rpt=0", "/ms=9"},
  };
  for (const auto& mode : modes) {
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/o"};
    args.insert(args.end(), mode.begin(), mode.end());
    RunResult r = zan(dir, args);
    const std::string what = mode.empty() ? "defaults" : mode[0];
    EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
    // The bytes from 127 up are not UTF-8: read as they stand, and told.
    const bool dropped = what == "/sc";  // with /sg among them
    EXPECT_EQ(
        r.err,
        std::string("zan: 129 bytes from 127 up were ") +
            (dropped ? "dropped" : "copied into the braille unread") +
            ", the first on line 2; name the text's encoding with /enc=latin1 or /enc=cp437\n")
        << what;
    const std::string out = dir.read("out.brl");
    EXPECT_NE(out.find("zzz"), std::string::npos) << what << ": the text after the bytes is lost";
    EXPECT_EQ(out.find("never"), std::string::npos) << what << ": read past the Ctrl-Z";
  }
}

// Short inputs that stop other translators in their tracks: an escape
// followed by colons, lone signs, commands and macros at the end of a line.
TEST(FaultInputs, ShortTrickyInputsEnd) {
  const char* texts[] = {"a\x1b:::",
                         "\x1b",
                         "a\x1b",
                         ":::",
                         "~",
                         "~t",
                         "a~",
                         "\"",
                         "'",
                         "$",
                         "#",
                         "$.",
                         "1.",
                         "[",
                         "~i~u",
                         "crnttm",
                         "a\x1b:::\n\x1b:::\n"};
  for (const char* text : texts) {
    TempDir dir;
    dir.write("in.txt", text);
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{}, {"/te", "/tm"}, {"/1", "/rtn"}, {"/u", "/ns", "/tc"}}) {
      std::vector<std::string> args{"in.txt", "out.brl", "/q", "/o"};
      args.insert(args.end(), mode.begin(), mode.end());
      RunResult r = zan(dir, args);
      EXPECT_TRUE(r.status == 0 || r.status == 10)
          << testing::PrintToString(text) << " " << r.status;
    }
    // The same bytes as keys, from a script.
    RunOptions opt;
    opt.cwd = dir.path();
    opt.input = text;
    opt.unsetenv = {"ZAN"};
    RunResult r = e2e::run_program({kZan, "in.txt", "out.brl", "/o"}, opt);
    EXPECT_TRUE(r.status == 0 || r.status == 7) << testing::PrintToString(text) << " " << r.status;
  }
}

// A word whose length with its blank divides the reader's piece of 8190
// characters, so that splitting a long line never splits a word.
const std::string kWord = "abcd ";

struct LongCase {
  const char* what;
  std::string text;
  std::vector<std::string> switches;
  std::size_t words;
};

TEST(FaultInputs, LongLinesLoseNoWord) {
  const std::size_t ten_mb = 10 * 1000 * 1000 / kWord.size();
  const std::string line100k = repeat(kWord, 100000 / kWord.size());
  const LongCase cases[] = {
      {"one line of 10 MB", repeat(kWord, ten_mb), {}, ten_mb},
      {"one line of 10 MB, unformatted", repeat(kWord, ten_mb), {"/u"}, ten_mb},
      {"lines of 100 000 characters", repeat(line100k + "\n", 20), {}, 20 * 20000},
      {"lines of 100 000 characters, carriage returns",
       repeat(line100k + "\r", 20),
       {"/rtn"},
       20 * 20000},
      {"no final line feed", repeat(kWord, 3), {"/u"}, 3},
  };
  for (const LongCase& c : cases) {
    TempDir dir;
    dir.write("in.txt", c.text);
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/1"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    RunResult r = zan(dir, args);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
    const std::string out = dir.read("out.brl");
    EXPECT_EQ(count(out, "abcd"), c.words) << c.what;
  }
}

TEST(FaultInputs, TenMillionEmptyLines) {
  TempDir dir;
  dir.write("in.txt", std::string(10 * 1000 * 1000, '\n'));
  // Unformatted: each input line is one output line, and the final read
  // that finds the end adds one more.
  RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/u"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string out = dir.read("out.brl");
  EXPECT_EQ(out.size(), 2u * (10 * 1000 * 1000 + 1));
  EXPECT_EQ(out.find_first_not_of("\r\n"), std::string::npos);
  // Formatted: the blank-line limit keeps two of them.
  r = zan(dir, {"in.txt", "out.brl", "/q", "/o"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("out.brl"), "\r\n\r\n");
}

TEST(FaultInputs, ConfigurationFileOfAMillionLines) {
  TempDir dir;
  // Every line a switch; the last margin wins, so the whole file was read.
  std::string cfg = repeat("/lm=1\r\n/ms=1\r\n", 500000 - 1) + "/lm=3\r\n/ms=1";
  dir.write("big.cfg", cfg);
  dir.write("in.txt", "ab\n");
  RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/1", "@big.cfg"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "") << "no switch of the file is reported";
  EXPECT_EQ(r.err, "") << "no switch of the file is reported";
  EXPECT_EQ(dir.read("out.brl"), "   ab\r\n\r\n");
}

// Exceptions need a pattern of letters; this spells i in base 26.
std::string letters(int i) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('a' + i % 26));
    i /= 26;
  } while (i > 0);
  return "q" + s;
}

TEST(FaultInputs, ExceptionsFileOf100000EntriesLoads1536) {
  TempDir dir;
  fs::create_directory(dir.file("bin"));
  const std::string copy = dir.file("bin/zan");
  fs::copy_file(kZan, copy);
  std::string xpt;
  for (int i = 0; i < 100000; ++i) xpt += letters(i) + "=x" + std::to_string(i % 10) + "\n";
  dir.write("bin/zan.xpt", xpt);
  // Entries 0 and 1535 are loaded, 1536 and 99999 are not and translate
  // as the words they are (Grade 1 keeps their letters).
  dir.write("in.txt",
            letters(0) + " " + letters(1535) + " " + letters(1536) + " " + letters(99999) + "\n");
  RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/u"}, copy);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string out = dir.read("out.brl");
  const std::string first = out.substr(0, out.find("\r\n"));
  EXPECT_EQ(first.substr(0, 6), "x0 x5 ") << first;  // 1535 % 10 == 5
  EXPECT_EQ(first.find("x6"), std::string::npos) << first;
  EXPECT_EQ(first.find("x9"), std::string::npos) << first;
}

struct LimitCase {
  const char* what;
  std::vector<std::string> switches;
  std::size_t line_ends;  // CR LF pairs in the output
  std::size_t form_feeds;
};

TEST(FaultInputs, NumbersAtTheSixteenBitLimits) {
  TempDir dir;
  dir.write("in.txt", "ab\ncd\n");
  const LimitCase cases[] = {
      // A page of 65535 lines, and one of 32768 (the switch reads -32768,
      // the page length is unsigned): the line count passes 32767 and the
      // last page still ends where it should.
      {"page of 65535 lines", {"/p", "/pl=65535"}, 65535, 1},
      {"page of 32768 lines", {"/p", "/pl=32768"}, 32768, 1},
      {"page of 32767 lines", {"/p", "/pl=32767"}, 32767, 1},
      // Page numbers from the largest 16-bit number on wrap, and pages
      // still end.
      {"first page number 32767", {"/p", "/np", "/pl=2", "/fn=32767"}, 6, 3},
      {"first page number -32768", {"/p", "/np", "/pl=2", "/fn=-32768"}, 6, 3},
      // Indent mode sets each line apart; margins of 32767 blanks (the right
      // one wraps round from -32769) still give every word its line.
      {"margins beyond the line", {"/lm=32767", "/rm=-32768", "/is=32767", "/i"}, 3, 0},
      {"negative counts", {"/ls=-32768", "/mb=-32768", "/ms=-32768", "/ts=-32768"}, 2, 0},
      // Every page end is followed by the next page's top margin, the last
      // one too: four margins around three one-line pages.
      {"top margin 32767", {"/p", "/pl=1", "/tm=32767"}, 4 * 32767 + 3, 3},
  };
  for (const LimitCase& c : cases) {
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/o", "/1"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    RunResult r = zan(dir, args);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
    const std::string out = dir.read("out.brl");
    EXPECT_EQ(count(out, "\r\n"), c.line_ends) << c.what;
    EXPECT_EQ(count(out, "\f"), c.form_feeds) << c.what;
    EXPECT_NE(out.find("ab"), std::string::npos) << c.what;
    EXPECT_NE(out.find("cd"), std::string::npos) << c.what;
  }
}

TEST(FaultInputs, TitlesAtTheirLimit) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  const std::string longest(127, 'a');
  // 127 characters fit; a longer one is cut to 127, with room enough on
  // the line that no question is asked.
  for (const std::string& title : {longest, std::string(300, 'a')}) {
    RunResult r = zan(
        dir, {"in.txt", "out.brl", "/q", "/o", "/1", "/p", "/pl=3", "/rm=1000", "/title=" + title});
    EXPECT_EQ(r.status, 0) << title.size() << "\n" << r.out;
    const std::string out = dir.read("out.brl");
    EXPECT_NE(out.find(longest), std::string::npos) << title.size();
    EXPECT_EQ(out.find(longest + "a"), std::string::npos) << title.size();
  }
  // Too long for the line: the question, and Escape (no keys) cancels.
  RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/o", "/p", "/title=" + longest});
  EXPECT_EQ(r.status, 9);
}

}  // namespace
