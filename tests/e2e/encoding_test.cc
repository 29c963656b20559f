// Texts in the encodings people have, through the real zan: one letter in
// UTF-8 (with and without a byte-order mark), Latin-1 and code page 437
// gives one braille byte for byte; what has no braille is marked and
// reported; Unicode braille out, and back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/test_text.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;
const std::string kTexts = std::string(ZAN_SOURCE_DIR) + "/tests/e2e/encoding/";

RunResult zan(const TempDir& dir, const std::vector<std::string>& args,
              const std::string& input = "") {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.input = input;
  opt.no_input = input.empty();
  opt.unsetenv = {"ZAN", "XDG_CONFIG_HOME", "HOME"};
  std::vector<std::string> argv{kZan};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::run_program(argv, opt);
}

std::string fixture(const std::string& name) {
  std::ifstream in(kTexts + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The letter's braille at 40 cells, checked cell by cell: the capital sign
// before the accent sign (",`emile"), the accent sign (dot 4, written "`")
// before each accented letter, "en" contracted in "Renee" beside the
// accented e, "it's" with its apostrophe, the quotation marks "8" and "0",
// the ellipsis as three full stops, the em dash "--", and the en dash of
// 10-12 a hyphen inside the number.
const std::string kLetter =
    ",de> ,r5`ee1\r\n"
    "\r\n"
    ",?ank y =! cr`eme br`ul`ee recipe --\r\n"
    "x's 8p}fect0444 ,see y at ! caf`e1\r\n"
    "#aj-ab4 \r\n"
    "\r\n"
    ",jos`e & ,fran`coise\r\n"
    "\r\n";

TEST(Encoding, OneLetterInFourEncodingsGivesTheSameBraille) {
  struct Case {
    const char* file;
    std::vector<std::string> switches;
  };
  const Case cases[] = {
      {"letter-utf8.txt", {}},
      {"letter-utf8.txt", {"/enc=utf8"}},
      {"letter-bom.txt", {}},
      {"letter-latin1.txt", {"/enc=latin1"}},
      {"letter-cp437.txt", {"/ENC=CP437"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("in.txt", fixture(c.file));
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/o", "/rm=41"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    const RunResult r = zan(dir, args);
    EXPECT_EQ(r.status, 0) << c.file;
    EXPECT_EQ(r.err, "") << c.file;
    EXPECT_EQ(dir.read("out.brl"), kLetter) << c.file;
  }
}

TEST(Encoding, ALatin1TextNotSaidToBeIsReadAsItStandsAndTold) {
  TempDir dir;
  const std::string text = fixture("letter-latin1.txt");
  dir.write("in.txt", text);
  const RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/o", "/rm=41"});
  EXPECT_EQ(r.status, 0);
  // The seven accented letters, the first in "Renee" on line 1.
  EXPECT_EQ(r.err,
            "zan: 7 bytes from 127 up were copied into the braille unread, the first on line 1;"
            " name the text's encoding with /enc=latin1 or /enc=cp437\n");
  // As before decoding was known: the raw byte splits the word, and the e
  // after it is taken for a letter standing alone.
  EXPECT_EQ(dir.read("out.brl").substr(0, 13), ",de> ,r5\xE9;e1\r");
  // The same text as raw bytes, asked for: the same braille, and told too.
  const RunResult raw = zan(dir, {"in.txt", "raw.brl", "/q", "/o", "/rm=41", "/enc=raw"});
  EXPECT_EQ(raw.err, r.err);
  EXPECT_EQ(dir.read("raw.brl"), dir.read("out.brl"));
}

TEST(Encoding, ATextIsJudgedWholeWhereverItsFirstLetterOutsideAsciiStands) {
  // 8000 lines of ASCII (some 96 KiB) before the letter in UTF-8.
  std::string ascii;
  for (int i = 0; i < 4000; ++i) ascii += "A plain line of words.\n\n";
  const std::string letter = fixture("letter-utf8.txt");
  TempDir dir;
  dir.write("utf8.txt", ascii + letter);
  const RunResult u = zan(dir, {"utf8.txt", "utf8.brl", "/q", "/o", "/rm=41"});
  EXPECT_EQ(u.status, 0);
  EXPECT_EQ(u.err, "");
  const std::string braille = dir.read("utf8.brl");
  for (const char* word : {",r5`ee1", "caf`e1", ",jos`e & ,fran`coise"})
    EXPECT_NE(braille.find(word), std::string::npos) << word;
  // One Latin-1 byte at the end: the whole text is not UTF-8, so the
  // letter too is read as it stands, and its first byte is told.
  dir.write("mixed.txt", ascii + letter + "caf\xE9\n");
  const RunResult m = zan(dir, {"mixed.txt", "mixed.brl", "/q", "/o", "/rm=41"});
  EXPECT_EQ(m.status, 0);
  EXPECT_EQ(m.err,
            "zan: 33 bytes from 127 up were copied into the braille unread, the first on line 8001;"
            " name the text's encoding with /enc=latin1 or /enc=cp437\n");
  EXPECT_EQ(dir.read("mixed.brl").find("`"), std::string::npos);
}

TEST(Encoding, CharactersWithoutBrailleAreMarkedCountedAndReported) {
  TempDir dir;
  // A snowman and a smiling face on line 3, Greek on line 4.
  dir.write("in.txt",
            "Weather\n\nsnow \xE2\x98\x83 and sun \xF0\x9F\x98\x80\n\xCE\xB1\xCE\xB2 test\n");
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"/sg"}}) {
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/o"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = zan(dir, args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        r.err,
        "zan: 4 characters of the text had no braille and stand as ,'8,', the first on line 3\n");
    EXPECT_EQ(dir.read("out.brl"), ",w1!r\r\n\r\nsn{ ,'8,' & sun ,'8,'\r\n,'8,','8,' te/\r\n\r\n");
  }
  // Without quiet mode the report comes after the statistics.
  const RunResult loud = zan(dir, {"in.txt", "out.brl", "/o"});
  EXPECT_EQ(loud.status, 0);
  EXPECT_NE(loud.err.find("zan: 4 characters"), std::string::npos) << loud.err;
}

TEST(Encoding, AnAsciiTextGivesNoReport) {
  TempDir dir;
  dir.write("in.txt", "Plain text, \"quoted\" -- 10-12...\n");
  const RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/o"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

TEST(Encoding, StandardInputIsJudgedLineByLine) {
  TempDir dir;
  // A UTF-8 line, then a Latin-1 line: a pipe cannot be read twice.
  const RunResult r = zan(dir, {"-", "out.brl", "/q", "/o"}, "caf\xC3\xA9\ncaf\xE9\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("out.brl"), "caf`e\r\ncaf\xE9\r\n\r\n");
  EXPECT_EQ(r.err,
            "zan: 1 byte from 127 up was copied into the braille unread, the first on line 2;"
            " name the text's encoding with /enc=latin1 or /enc=cp437\n");
}

// Characters without braille inside the words of a long text: read from
// the file, where helpers translate ahead when there are processors to
// spare, and from a pipe, which the run reads alone, the braille is the
// same, run after run.
TEST(Encoding, CharactersWithoutBrailleAreMarkedWhoeverTranslatesTheLine) {
  std::string cp437, utf8;
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    cp437 += "Verse " + n + ": let th\xE9re be wat\xE9rs, \xE9vening and th\xE9m\n";
    utf8 += "Verse " + n + ": let th\xCE\x98re be wat\xCE\x98rs and th\xCE\x98m\n";
  }
  const struct {
    const std::string& text;
    const char* encoding;
  } cases[] = {{cp437, "/enc=cp437"}, {utf8, "/enc=utf8"}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("in.txt", c.text);
    const RunResult piped = zan(dir, {"-", "want.brl", "/q", "/o", c.encoding}, c.text);
    ASSERT_EQ(piped.status, 0) << piped.err;
    const std::string want = dir.read("want.brl");
    ASSERT_NE(want.find("?,'8,'re"), std::string::npos) << c.encoding;
    for (int run = 0; run < 3; ++run) {
      const RunResult r = zan(dir, {"in.txt", "out.brl", "/q", "/o", c.encoding});
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(dir.read("out.brl") == want) << c.encoding << " run " << run;
      EXPECT_EQ(r.err, piped.err);
    }
  }
}

TEST(Encoding, AnAccentedTitle) {
  TempDir dir;
  dir.write("in.txt", "x\n");
  const RunResult r =
      zan(dir, {"in.txt", "out.brl", "/q", "/o", "/p", "/pl=3", "/title=Caf\xC3\xA9"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The foot line of the page: (30 - 6) / 2 blanks, then the title.
  EXPECT_EQ(dir.read("out.brl"), ";x\r\n\r\n\r\n            ,caf`e\r\n\f");
}

TEST(Encoding, UnicodeBrailleOutAndBack) {
  TempDir dir;
  dir.write("in.txt", fixture("letter-utf8.txt"));
  RunResult r = zan(dir, {"in.txt", "out.ubr", "/q", "/o", "/rm=41", "/brl=unicode"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string u = dir.read("out.ubr");
  // ,de> ,r5`ee1 as dots; the blank cell is U+2800; the line ends stay.
  EXPECT_EQ(u.substr(0, 3 * 12 + 2),
            "\u2820\u2819\u2811\u281C\u2800\u2820\u2817\u2822\u2808\u2811\u2811\u2802\r\n");
  EXPECT_EQ(u.find('\f'), std::string::npos);
  // Back to ASCII braille: the letter as the default output has it.
  dir.write("back.in", u);
  r = zan(dir, {"back.in", "back.brl", "/q", "/o", "/cvt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("back.brl"), kLetter);
  // And the ASCII braille file converted gives the Unicode file again.
  dir.write("letter.brl", kLetter);
  r = zan(dir, {"letter.brl", "again.ubr", "/q", "/o", "/cvt", "/brl=unicode"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("again.ubr"), u);
}

TEST(Encoding, UnicodeBraillePagesKeepTheirFormFeeds) {
  TempDir dir;
  dir.write("in.txt", "a\nb\nc\n");
  const RunResult r =
      zan(dir, {"in.txt", "out.ubr", "/q", "/o", "/p", "/np", "/pl=3", "/rm=6", "/brl=unicode"});
  EXPECT_EQ(r.status, 0) << r.err;
  // a, b, number line p#a (right-aligned in 5 cells), form feed; then c.
  EXPECT_EQ(dir.read("out.ubr").substr(0, 3 * 2 + 2 + 3 * 1 + 2), "\u2801\r\n\u2830\u2803\r\n");
  EXPECT_NE(dir.read("out.ubr").find("\u2800\u2800\u280F\u283C\u2801\r\n\f"), std::string::npos);
}

}  // namespace
