// The line scanner: spaces, punctuation, signs, numbers, quotation marks,
// tabs, form feeds, control and graphic characters, getword and the capital
// signs, on whole lines through translateline.
#include "translator/engine/scanner.h"
#include "translator/engine/test_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "translator/engine/exceptions.h"
#include "translator/engine/test_braille.h"

namespace zan {
namespace {

struct Case {
  const char* input;
  const char* expected;
  std::function<void(EngineContext&)> setup = nullptr;
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TestEngine t;
    if (c.setup) c.setup(t.e);
    EXPECT_EQ(braille(t, c.input), c.expected) << "input: \"" << c.input << "\"";
  }
}

TEST(Scanner, PunctuationSignsAndBrackets) {
  run_cases({
      {"", ""},
      {"     ", ""},
      {"Hi! yes; no, so: (a) ok? x-y a/b 'q", ",hi6 yes2 no1 s3 7a7 ok8 ;x-;y a/;b 'q"},
      {"# ^ & *", "# ^ & *"},
      {"x%y", ";x%;y"},
      {"x%y", ";x`%;y", [](EngineContext& e) { e.opt.donottranslate = 0; }},
      {"+ < > @ \\ _ `", "`+ `< `> `@ `\\ `_ ``",
       [](EngineContext& e) { e.opt.donottranslate = 0; }},
      {"+ < > @ \\ _ `", "+ < > @ \\ _ `"},
      {"(a) [b] {c}", "7a7 7;b7 {;c}"},
      {"(a) [b] {c}", "7a7 [;b] {;c}", [](EngineContext& e) { e.opt.brackets = 0; }},
      {"x=y", ";x.k;y"},
      {"~ |", "~ |"},
      {"end.", "5d4"},
  });
}

TEST(Scanner, Numbers) {
  run_cases({
      {"1,000", "#a1jjj"},
      {"3.14", "#c.ad"},
      {".5", "#.e"},
      {"$12", "4#ab"},
      {"$ 12", "4# #ab"},
      {"5 6", "#e #f"},
      {"3rd", "#c;rd"},
      {"page 12 3", "page #ab #c"},
      {"3 $5 and 7", "#c 4#e & #g"},
      {"5th and b", "#e;? & ;b"},
      {"1-2 3/4", "#a-b #c/d"},
      {"1234567890", "#abcdefghij"},
      {"7.", "#g4"},
      {"5b", "#e;b"},
      {"5 b", "#e ;b"},
  });
}

TEST(Scanner, NumbersBetweenWords) {
  // Numbers in running text: references, signs and spaces between digits,
  // a number sign only after a space, the letter sign only right after a
  // digit, apostrophes, the end of the line, and the space limit.
  run_cases({
      {"Ge1:1 In the", ",ge#a3a ,9 !"},
      {"Ps119:176 I have", ",ps#aai3agf ,I h"},
      {"1:1,2 and", "#a3a1b &"},
      {"12:34-56.", "#ab3cd-ef4"},
      {"1, 2, 3", "#a1 #b1 #c"},
      {"1 ,2", "#a 1b"},
      {"5's 6'x", "#e's #f'x"},
      {"1.5.6 1. 2 1.a 1..2", "#a.e.f #a4 #b #a4a #a4#.b"},
      {"1  2 1 - 2 2 -3", "#a #b #a - #b #b -c"},
      {"1\t2", "#a  b"},
      {"1; 2 1;2 1(2) 3 (1) 2", "#a2 #b #a2b #a7b7 #c 7a7 #b"},
      {"1 ;x x1y2", "#a 2;x ;x#a;y#b"},
      {"10 000 99 A 1 a b", "#aj #jjj #ii ,A #a a ;b"},
      {"1?2 3! 4:", "#a8b #c6 #d3"},
      {"1:1 \"x\" 2", "#a3a 8;x0 #b"},
      {"1, ", "#a1 "},
      {"1 ", "#a "},
      {"1,", "#a1"},
      {"1, 2 5's", "#a1#b#e's", [](EngineContext& e) { e.opt.maxspace = 0; }},
      {"Ge1:1 In", ",ge#a3a,9", [](EngineContext& e) { e.opt.maxspace = 0; }},
  });
  // Numbers up to the end of a full braille line, after a few cells that
  // move where in them the line ends.
  for (int shift = 0; shift < 30; ++shift) {
    TestEngine t;
    std::string line, cells;
    for (int k = shift; k > 0; k -= k == 3 ? 3 : 2) {
      line += k == 3 ? "I " : "a ";
      cells += k == 3 ? ",I " : "a ";
    }
    while (line.size() + 12 <= InputLine::kSize - 1) {
      line += "B=1, 2B=1B=1";
      cells += ";,b.k#a1 #b;,b.k#a;,b.k#a";
    }
    cells.resize(BrailleLine::kSize - 1);
    EXPECT_EQ(braille(t, line), cells) << shift;
    EXPECT_EQ(t.e.out.optr, BrailleLine::kSize - 1) << shift;
  }
}

TEST(Scanner, RepeatedSymbolsAndSpaces) {
  run_cases({
      {"......", "4444"},
      {"-----", "----"},
      {"---- ****", "---- ****"},
      {"-----", "-----", [](EngineContext& e) { e.opt.philter = 0; }},
      {"--- ---", "-- --", [](EngineContext& e) { e.opt.repeat_value = 2; }},
      {"a    b", "a ;b"},
      {"a    b", "a   ;b", [](EngineContext& e) { e.opt.maxspace = 3; }},
      {"a - b", "a - ;b"},
      {"  lead", "l1d"},
      {"  lead", " l1d", [](EngineContext& e) { e.opt.nostrip = 1; }},
      {"  lead", "  l1d",
       [](EngineContext& e) {
         e.opt.nostrip = 1;
         e.opt.maxspace = 3;
       }},
  });
}

TEST(Scanner, QuotationMarksAlternateOverTheRun) {
  TestEngine t;
  EXPECT_EQ(braille(t, "\"Go,\" he said \"now"), "8,g10 he sd 8n{");
  EXPECT_EQ(braille(t, "here\" then \"x\""), "\"h0 !n 8;x0");
  EXPECT_EQ(braille(t, "\"a"), "8a");
  // The quotation left open on the line before is closed at the start.
  EXPECT_EQ(braille(t, "\" b"), "0 ;b");
  EXPECT_EQ(t.e.scan.qt, 1);
}

TEST(Scanner, TabsInBothModes) {
  run_cases({
      // Column mode: to the next multiple of tabstops (3 -> 5, 5 -> 10).
      {"abc\tx", "abc  ;x", [](EngineContext& e) { e.opt.t_columns = 1; }},
      {"abcde\tx", "abcde     ;x", [](EngineContext& e) { e.opt.t_columns = 1; }},
      {"ab\tx", "ab ;x",
       [](EngineContext& e) {
         e.opt.t_columns = 1;
         e.opt.tabstops = 0;
       }},
      {"ab\tx", "ab ;x",
       [](EngineContext& e) {
         e.opt.t_columns = 1;
         e.opt.tabstops = -3;
       }},
      {"a\tb", "a  ;b"},
      {"a\tb", "a    ;b", [](EngineContext& e) { e.opt.tabsize = 4; }},
      {"a\tb", "a\t;b", [](EngineContext& e) { e.opt.format = 0; }},
      {"a\tb", "a\t;b", [](EngineContext& e) { e.opt.tabsize = 0; }},
      {"a\tb", "a;b",
       [](EngineContext& e) {
         e.opt.tabsize = 0;
         e.opt.stripcnt = 1;
       }},
  });
}

TEST(Scanner, ControlAndGraphicCharacters) {
  run_cases({
      {"a\x01"
       "b",
       "a\x01;b"},
      {"a\x01"
       "b",
       "a;b", [](EngineContext& e) { e.opt.stripcnt = 1; }},
      {"a\xb0"
       "b",
       "a\xb0;b"},
      {"a\xb0\x7f"
       "b",
       "a;b", [](EngineContext& e) { e.opt.stripgraphics = 1; }},
      {"a\fb", "a\f;b"},
      {"a\fb", "a;b", [](EngineContext& e) { e.opt.stripcnt = 1; }},
      // A form feed that starts a print page stops the scanner; the layout
      // leaves it in the text (with no line pending and no pages), and the
      // scanner goes on.
      {"a\fb", "a\f;b", [](EngineContext& e) { e.opt.pp_flag = 2; }},
      {"a\fb", "a;b",
       [](EngineContext& e) {
         e.opt.pp_flag = 2;
         e.opt.stripcnt = 1;
       }},
  });
}

TEST(Scanner, GetwordLimitsAndCapitalSplit) {
  TestEngine t;
  struct W {
    std::string line;
    std::vector<std::string> words;
  };
  const std::vector<W> cases = {
      {"McDonald", {"Mc", "Donald"}},
      {"USA ABc AbCD", {"USA", "ABc", "Ab", "CD"}},
      {"ABcD", {"ABc", "D"}},
      {std::string(41, 'x'), {std::string(40, 'x'), "x"}},
  };
  for (const W& c : cases) {
    t.place(c.line);
    std::vector<std::string> got;
    while (t.e.in.iptr < t.e.in.ibuflen) {
      stripblanks(t.eng());
      char word[41];
      getword(t.eng(), word);
      got.push_back(word);
    }
    EXPECT_EQ(got, c.words) << c.line;
  }
}

TEST(Scanner, GetwordLongWordsAnywhereInTheBuffer) {
  // Words around the lengths where getword reads on (16, 32) and stops
  // (40), capitals running past sixteen letters, and each of them both in
  // the middle of the buffer and ending at its last place.  The word is the
  // capitals that open it, then small letters, at most 40; the bytes of the
  // buffer past the line are letters, which it must not take; the word's
  // buffer of 41 bytes is never written past.
  struct Shape {
    int caps;
    int small;
    const char* after;
  };
  const std::vector<Shape> shapes = {
      {0, 15, " x"}, {0, 16, " x"}, {0, 17, "X"}, {0, 31, "9"},  {0, 32, "'s"}, {0, 33, ""},
      {0, 39, ","},  {0, 40, " x"}, {0, 41, ""},  {0, 47, ""},   {0, 60, "x"},  {1, 16, "X"},
      {1, 39, ""},   {2, 30, "."},  {5, 40, ""},  {15, 20, " "}, {16, 0, "9"},  {16, 1, "X"},
      {17, 23, "Y"}, {20, 0, "9"},  {31, 9, ""},  {32, 12, ""},  {40, 0, "Q"},  {41, 3, ""},
  };
  for (const Shape& s : shapes) {
    std::string letters;
    for (int i = 0; i < s.caps; ++i) letters += static_cast<char>('A' + i % 26);
    for (int i = 0; i < s.small; ++i) letters += static_cast<char>('a' + (i * 7) % 26);
    const std::string text = letters + s.after;
    const size_t want = std::min<size_t>(letters.size(), 40);
    // At the start of a line, and ending at the last place of the buffer
    // (its line, from the word on, ends there too).
    for (const int start : {0, 100, InputLine::kSize - 1 - static_cast<int>(text.size())}) {
      TestEngine t;
      std::memset(t.e.in.inbuf, 'q', sizeof t.e.in.inbuf);
      std::memcpy(t.e.in.inbuf + start, text.data(), text.size());
      t.e.in.inbuf[InputLine::kSize - 1] = '\0';
      t.e.in.ibuflen = static_cast<int16_t>(start + text.size());
      t.e.in.iptr = static_cast<int16_t>(start);
      char word[48];
      std::memset(word, '?', sizeof word);
      const int n = getword(t.eng(), word);
      const std::string where = text + " at " + std::to_string(start);
      EXPECT_EQ(n, static_cast<int>(want)) << where;
      EXPECT_EQ(std::string(word), letters.substr(0, want)) << where;
      EXPECT_EQ(t.e.in.iptr, start + static_cast<int>(want)) << where;
      EXPECT_EQ(std::string(word + 41, 7), "???????") << where;
    }
  }
}

TEST(Scanner, CapitalSignsAndWordCount) {
  run_cases({
      {"McDonald", ",mc,donald"},
      {"USA ABc Usa", ",,usa ,,abc ,usa"},
      {std::string(41, 'x').c_str(), (std::string(40, 'x') + ";x").c_str()},
  });
  TestEngine t;
  braille(t, "one two, 3 three");
  EXPECT_EQ(t.e.wordcount, 3);
}

TEST(Scanner, OutputLineNeverOverflows) {
  // The braille of a line can be much longer than the line; outbuf takes
  // at most 16383 characters, and a tab that cannot reach its column ends.
  TestEngine t;
  // ";,b.k" for every "B=".
  std::string line;
  while (line.size() < 8190) line += "B=";
  EXPECT_EQ(braille(t, line).size(), 16383u);
  t.e.opt.t_columns = 1;
  t.e.opt.tabstops = 30000;
  EXPECT_EQ(braille(t, "a\t").size(), 16383u);
  t.e.opt.t_columns = 0;
  t.e.opt.tabsize = 32000;
  EXPECT_EQ(braille(t, "a\t\t").size(), 16383u);
}

TEST(Scanner, AnyBytesAreHandled) {
  // Every byte value but NUL, in runs and mixed with words and digits.
  TestEngine t;
  t.e.opt.donottranslate = 0;
  std::string line;
  for (int round = 0; round < 30; ++round)
    for (int c = 1; c < 256; ++c) {
      line += static_cast<char>(c);
      if (c % 7 == 0) line += "word9";
    }
  line.resize(8191);
  t.e.opt.pp_flag = 2;
  // Each form feed stops the scanner, which then goes on as the run has it
  // go on when the layout leaves the form feed in the text.
  EngineContext& e = t.eng();
  int formfeeds = 0;
  for (Stop why = translate_text_line(e, line.data(), static_cast<int>(line.size()));
       why != Stop::kEnd; why = resumeline(e)) {
    ASSERT_EQ(why, Stop::kFormFeed);
    ASSERT_EQ(e.in.inbuf[e.in.iptr - 1], '\f');
    keepformfeed(e);
    ++formfeeds;
  }
  EXPECT_GT(formfeeds, 0);
  EXPECT_LE(std::string(t.e.out.outbuf).size(), 16383u);
  EXPECT_LE(t.e.in.iptr, t.e.in.ibuflen);
  EXPECT_EQ(t.e.in.iptr, t.e.in.ibuflen);
}

TEST(Scanner, RandomLinesKeepTheLineInvariants) {
  // Lines of letters, digits, signs and blanks under several settings: the
  // whole line is consumed, optr stands at the end of the text, and no
  // protection mark of the word translator ever reaches the braille.
  const std::vector<std::function<void(EngineContext&)>> setups = {
      [](EngineContext&) {},
      [](EngineContext& e) { e.grade1_now = 1; },
      [](EngineContext& e) {
        e.opt.macros = 1;
        e.opt.donottranslate = 0;
        e.opt.brackets = 0;
      },
      [](EngineContext& e) {
        e.opt.t_columns = 1;
        e.opt.maxspace = 4;
        e.opt.philter = 0;
        e.italix = 1;
      },
  };
  const std::string alphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \t'\".,;:!?$=()[]{}%-/";
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (const auto& setup : setups) {
    TestEngine t;
    setup(t.e);
    for (int line = 0; line < 2000; ++line) {
      std::string text;
      const int len = static_cast<int>(next() % 120);
      for (int i = 0; i < len; ++i) {
        // Mostly letters, so that words of every length and the joined
        // words come up often.
        const uint32_t r = next();
        text += r % 4 != 0 ? alphabet[r / 4 % 52] : alphabet[r / 4 % alphabet.size()];
      }
      translate_text_line(t.eng(), text.data(), static_cast<int>(text.size()));
      const std::string out = t.outbuf();
      EXPECT_EQ(t.e.in.iptr, t.e.in.ibuflen) << text;
      EXPECT_EQ(static_cast<int>(out.size()), t.e.out.optr) << text;
      for (unsigned char c : out) ASSERT_LT(c, 0x80) << text << " gives " << out;
    }
  }
}

// The line placed so far into the buffer that the scanner takes it word by
// word (too near the buffer's end for the known-word loop): the leading
// blanks, dropped by the scanner, change nothing else.
std::string wordbyword(const std::string& line) {
  return std::string(static_cast<size_t>(InputLine::kSize - 12) - line.size(), ' ') + line;
}

// The braille of the line and the flags it leaves, from the given flags.
struct Result {
  std::string braille;
  int16_t qt, apost, pointflag, lettersign, joinedword;
  int32_t words;
  bool operator==(const Result&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Result& r) {
    return os << '"' << r.braille << "\" qt " << r.qt << " apost " << r.apost << " pointflag "
              << r.pointflag << " lettersign " << r.lettersign << " joinedword " << r.joinedword
              << " words " << r.words;
  }
};
Result translated(TestEngine& t, const std::string& line, const ScanFlags& from) {
  t.e.scan = from;
  const int32_t before = t.e.wordcount;
  Result r{braille(t, line), 0, 0, 0, 0, 0, 0};
  r.qt = t.e.scan.qt;
  r.apost = t.e.scan.apost;
  r.pointflag = t.e.scan.pointflag;
  r.lettersign = t.e.scan.lettersign;
  r.joinedword = t.e.scan.joinedword;
  r.words = t.e.wordcount - before;
  return r;
}

TEST(Scanner, KnownWordsOfAUsualLine) {
  // Words the cache knows, as the known-word loop takes them in a short
  // line: capitals and all capitals, single letters, apostrophes, the
  // letter sign after a number, joined words after a capital, the short
  // stretches and the ones it gives back, the end of the line; numbers
  // among them, with the signs inside them and after them.
  struct K {
    std::string line, out;
  };
  const std::vector<K> cases = {
      {"Mother mother MOTHER MOther", ",\"m \"m ,,\"m ,,\"m"},
      {"ABc McDonald USA usa Usa", ",,abc ,mc,donald ,,usa usa ,usa"},
      {"I a A i b x", ",I a ,A i ;b ;x"},
      {"it's don't I'd O'Neil", "x's don't ,I'd ;,o',neil"},
      {"5b 5 b 3rd b", "#e;b #e ;b #c;rd ;b"},
      {"To the Lord. Of the Lord, And the Lord; By the Lord",
       ",6! ,\"l4 ,(! ,\"l1 ,&! ,\"l2 ,0! ,\"l"},
      {"INTO the to be by, the", ",,96! 6be by1 !"},
      {"mother, mother. mother; mother", "\"m1 \"m4 \"m2 \"m"},
      {"mother.5 mother,5 mother 5 mother5", "\"m#.e \"m1#e \"m #e \"m#e"},
      {"mother.) mother--the mother  the", "\"m47 \"m--! \"m !"},
      {"mother  ", "\"m "},
      {"mother, ", "\"m1 "},
      {"mother'", "\"m'"},
      {"mother's \"mother\"", "\"m's 8\"m0"},
      {"Ge1:1 In the", ",ge#a3a ,9 !"},
      {"Ps119:176 I have", ",ps#aai3agf ,I h"},
      {"mother 12 3 mother", "\"m #ab #c \"m"},
      {"mother 1.5 2,000 mother", "\"m #a.e #b1jjj \"m"},
      {"mother 5th 6'7 mother 8", "\"m #e;? #f'g \"m #h"},
      {"mother 6'7", "\"m #f'g"},
      {"mother 1:1, And 2: a 3(4", "\"m #a3a1 ,& #b3 a #c7d"},
  };
  TestEngine t;
  const ScanFlags from = t.e.scan;
  for (const K& c : cases) {
    translated(t, c.line, from);  // the words met once: the cache has them
    const Result fast = translated(t, c.line, from);
    EXPECT_EQ(fast.braille, c.out) << c.line;
    EXPECT_EQ(fast, translated(t, wordbyword(c.line), from)) << c.line;
  }
}

TEST(Scanner, KnownWordsAsWordByWordOnRandomLines) {
  // Lines of real words, joined words, capitals, single letters, digits,
  // signs, blanks and form feeds: the known-word loop must give the braille and leave
  // the flags that the word-by-word way gives, from any flags.
  std::vector<std::string> vocabulary;
  std::istringstream words(
      "the mother of and for with to into by a i be lord children together unquestionable "
      "abcdefghijklmno x s t his were people ability said unto thee was "
      "incomprehensibilities inextinguishable");
  for (std::string w; words >> w;) vocabulary.push_back(w);
  // A form feed stops the scan (a print page starts), and the scan goes on
  // after it, inside a number or between words.
  const std::string signs = " '\".,;:!?$=()[]{}%-/\f\t";
  uint32_t seed = 2026;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  TestEngine t;
  t.e.opt.pp_flag = 2;
  for (int line = 0; line < 3000; ++line) {
    std::string text;
    const int pieces = static_cast<int>(next() % 24);
    for (int i = 0; i < pieces; ++i) {
      const uint32_t r = next();
      if (r % 8 < 5) {
        std::string w = vocabulary[r / 8 % vocabulary.size()];
        const uint32_t caps = next() % 6;
        if (caps == 0) w[0] = static_cast<char>(w[0] - 32);
        if (caps == 1)
          for (char& c : w) c = static_cast<char>(c - 32);
        text += w;
      } else if (r % 8 == 5) {
        text += static_cast<char>('0' + r / 8 % 10);
      } else {
        text += signs[r / 8 % signs.size()];
      }
      if (next() % 3 != 0) text += ' ';
    }
    ScanFlags from;
    from.qt = static_cast<int16_t>(next() % 2);
    from.apost = static_cast<int16_t>(next() % 2);
    from.lettersign = static_cast<int16_t>(next() % 2);
    from.joinedword = static_cast<int16_t>(next() % 2);
    from.pointflag = static_cast<int16_t>(next() % 2);
    const Result fast = translated(t, text, from);
    ASSERT_EQ(fast, translated(t, wordbyword(text), from)) << text;
  }
}

TEST(Scanner, KnownWordsNearTheEndOfTheBuffers) {
  // A word that ends the longest line the known-word loop takes, and the
  // same line one character longer and shorter.
  TestEngine t;
  for (int len : {InputLine::kSize - 17, InputLine::kSize - 16, InputLine::kSize - 15}) {
    std::string line, out;
    while (static_cast<int>(line.size()) + 7 < len - 6) {
      line += "mother ";
      out += "\"m ";
    }
    line += std::string(static_cast<size_t>(len - 6) - line.size(), ' ') + "Mother";
    out += ",\"m";
    ASSERT_EQ(static_cast<int>(line.size()), len);
    braille(t, line);
    EXPECT_EQ(braille(t, line), out) << len;
    EXPECT_EQ(t.e.in.iptr, len);
  }
  // Words whose braille (a user's exceptions) has 29 to 31 cells, bare or
  // with one or two capital signs, in many orders: the braille line fills
  // up to its last cell with every kind of word at every place near it.
  const std::string rep[3] = {std::string(29, 'r'), std::string(30, 's'), std::string(31, 't')};
  t.fs.files["/prog/zan.xpt"] = "xqa=" + rep[0] + "\nxqb=" + rep[1] + "\nxqc=" + rep[2] + "\n";
  std::string err;
  dosio::TextReader fp(t.fs.open_read("/prog/zan.xpt", &err));
  getxptwords(t.e, fp);
  std::string digits, digitcells;
  for (int i = 0; i < 6; ++i) {
    digits += "1234567890";
    digitcells += "abcdefghij";
  }
  // The braille line filled to a few cells short of its end, then a word
  // or a number that would overrun it: with capital signs, a comma and a
  // space after, or joined.
  const std::vector<std::pair<std::string, std::string>> last = {
      {"XQC, xqa", ",," + rep[2] + "1 " + rep[0]},
      {"Xqb xqa", "," + rep[1] + " " + rep[0]},
      {"of the, xqa", braille(t, "of the,") + " " + rep[0]},
      {"To xqc, xqa", ",6" + rep[2] + "1 " + rep[0]},
      {"I, xqa", ",I1 " + rep[0]},
      {"12345:6789 xqa", "#abcde3fghi " + rep[0]},
      {digits + " xqa", "#" + digitcells + " " + rep[0]},
  };
  for (int gap = 0; gap < 48; ++gap)
    for (const auto& [words, braille_of_words] : last) {
      std::string line, cells;
      const int before = BrailleLine::kSize - 1 - gap;
      while (static_cast<int>(cells.size()) + 30 + 6 <= before) {
        line += "xqa ";
        cells += rep[0] + " ";
      }
      while (static_cast<int>(cells.size()) + 3 <= before && (before - cells.size()) % 2 != 0) {
        line += "a, ";
        cells += "a1 ";
      }
      while (static_cast<int>(cells.size()) < before) {
        line += "a ";
        cells += "a ";
      }
      line += words;
      cells += braille_of_words;
      if (cells.size() > BrailleLine::kSize - 1) cells.resize(BrailleLine::kSize - 1);
      braille(t, line);
      const std::string got = braille(t, line);
      ASSERT_EQ(got.size(), cells.size()) << words << ", " << gap << " cells short of the end";
      const auto [at, _] = std::mismatch(got.begin(), got.end(), cells.begin());
      ASSERT_EQ(got.substr(at - got.begin()), cells.substr(at - got.begin()))
          << words << ", " << gap << " cells short of the end";
      EXPECT_EQ(t.e.out.optr, static_cast<int>(cells.size())) << words << ", " << gap;
    }
}

TEST(Scanner, TranslateTextLineActsLikeTheRunsReader) {
  TestEngine t;
  const char text[] = "Mother and a 12  \0ignored";
  translate_text_line(t.eng(), text, sizeof text - 1);
  EXPECT_EQ(std::string(t.e.out.outbuf), ",\"m &a #ab");
  EXPECT_EQ(t.e.in.ibuflen, 15);
}

}  // namespace
}  // namespace zan
