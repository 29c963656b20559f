#include "translator/run/textdecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testing/memory_files.h"

namespace zan {
namespace {

// The line as decoding leaves it: the ASCII, with each accented letter
// written as "<x>" and each character without braille as "?".
std::string shown(const InputLine& in) {
  std::string s;
  for (int i = 0; in.inbuf[i] != 0; ++i) {
    const unsigned char c = static_cast<unsigned char>(in.inbuf[i]);
    if (in.accented(i)) {
      s += '<';
      s += static_cast<char>(c);
      s += '>';
    } else if (c >= 0x80 && in.unmapped > 0) {
      s += '?';
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

struct Decoded {
  std::string text;
  int unmapped;
  int accents;
};

Decoded decodeline(LineCoding coding, const std::string& bytes, TextDecoder* dec = nullptr) {
  auto own = std::make_unique<TextDecoder>();
  TextDecoder& d = dec ? *dec : *own;
  if (!dec) d.setcoding(coding);
  auto in = std::make_unique<InputLine>();
  std::memcpy(in->inbuf, bytes.data(), bytes.size());
  d.decode(*in, static_cast<int>(bytes.size()), true, 1);
  return {shown(*in), in->unmapped, in->accents};
}

TEST(TextDecoder, Utf8CharactersBecomeTheAsciiTheRulesRead) {
  struct Case {
    const char* bytes;
    const char* want;
  };
  const Case cases[] = {
      {"don\xE2\x80\x99t", "don't"},               // right single quote
      {"\xE2\x80\x9Cyes\xE2\x80\x9D", "\"yes\""},  // double quotes
      {"\xE2\x80\x98no\xE2\x80\x99", "'no'"},      // single quotes
      {"10\xE2\x80\x93"
       "12",
       "10-12"},                             // en dash
      {"wait\xE2\x80\x94now", "wait--now"},  // em dash
      {"and\xE2\x80\xA6", "and..."},         // ellipsis
      {"a\xC2\xA0"
       "b\xE2\x80\x89"
       "c",
       "a b c"},  // no-break and thin space
      {"co\xC2\xADop\xE2\x80\x8B"
       "x",
       "coopx"},  // soft hyphen, zero-width space
      {"20\xC2\xB0"
       "C",
       "20 degrees C"},  // a spelled word, kept apart
      {"20 \xC2\xB0.", "20 degrees."},
      {"2\xC2\xBD cups, \xC2\xBD", "2 1/2 cups, 1/2"},  // fraction after a digit
      {"\xC2\xA9 1999 \xE2\x84\xA2", "(c) 1999 (tm)"},
      {"3\xC3\x97"
       "4",
       "3x4"},
      {"\xEF\xAC\x81nd", "find"},  // ligature
      {"caf\xC3\xA9", "caf<e>"},
      {"\xC3\x89mile", "<E>mile"},
      {"Stra\xC3\x9F"
       "e",
       "Strasse"},
      {"\xC3\x86sop", "Aesop"},
      {"cafe\xCC\x81", "caf<e>"},         // combining acute
      {"e\xCC\x81\xCC\x88", "<e>"},       // two marks, one accent
      {" \xCC\x81", " ?"},                // a mark on no letter
      {"snow \xE2\x98\x83!", "snow ?!"},  // no braille
      {"\xF0\x9F\x98\x80", "?"},          // four bytes
      {"a\x7F"
       "b",
       "a?b"},  // DEL in a decoded text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeline(LineCoding::kUtf8, c.bytes).text, c.want) << c.bytes;
  }
}

TEST(TextDecoder, CountsWhatHasNoBraille) {
  TextDecoder d;
  d.setcoding(LineCoding::kUtf8);
  auto in = std::make_unique<InputLine>();
  auto line = [&](const std::string& bytes, int32_t no) {
    std::memcpy(in->inbuf, bytes.data(), bytes.size());
    in->inbuf[bytes.size()] = 0;
    d.decode(*in, static_cast<int>(bytes.size()), true, no);
  };
  line("plain", 1);
  line("caf\xC3\xA9", 2);
  EXPECT_EQ(d.report().unmapped, 0);
  line("\xE2\x98\x83 and \xE2\x98\x83\xE2\x98\x83", 3);
  EXPECT_EQ(in->unmapped, 3);
  line("\xCE\xB1", 4);  // alpha
  EXPECT_EQ(d.report().unmapped, 4);
  EXPECT_EQ(d.report().unmapped_line, 3);
  // The next line has none: its marks are gone, and the count stays.
  line("plain again", 5);
  EXPECT_EQ(in->unmapped, 0);
  EXPECT_EQ(in->accents, 0);
  EXPECT_FALSE(in->accented(3));
  EXPECT_EQ(d.report().unmapped, 4);
  EXPECT_EQ(d.report().rawbytes, 0);
}

TEST(TextDecoder, NotUtf8InAUtf8TextIsAPlaceholderPerByte) {
  const Decoded d = decodeline(LineCoding::kUtf8,
                               "a\xE9"
                               "b\xC0\xAF"
                               "c\xED\xA0\x80");
  // A Latin-1 letter, an overlong slash and a surrogate.
  EXPECT_EQ(d.text, "a?b??c???");
  EXPECT_EQ(d.unmapped, 6);
}

TEST(TextDecoder, Latin1AndCodePage437) {
  struct Case {
    LineCoding coding;
    const char* bytes;
    const char* want;
  };
  const Case cases[] = {
      {LineCoding::kLatin1, "caf\xE9 \xC9mile na\xEFve", "caf<e> <E>mile na<i>ve"},
      {LineCoding::kLatin1,
       "\xAB"
       "oui\xBB \xBD \xB0",
       "\"oui\" 1/2 degrees"},
      // The Windows signs where ISO 8859-1 has control codes.
      {LineCoding::kLatin1,
       "\x93"
       "hi\x94 \x96 \x97 \x85 \x80",
       "\"hi\" - -- ... EUR"},
      {LineCoding::kLatin1,
       "a\x81"
       "b",
       "a?b"},
      {LineCoding::kCp437, "caf\x82 \x90mile na\x8Bve Fran\x87oise",
       "caf<e> <E>mile na<i>ve Fran<c>oise"},
      {LineCoding::kCp437, "\xAB \xF8 \xE1 \xC4\xC4 \xB3", "1/2 degrees ss -- |"},
      {LineCoding::kCp437, "\xE0 \xB0", "? ?"},  // alpha and a shade block
  };
  for (const Case& c : cases) EXPECT_EQ(decodeline(c.coding, c.bytes).text, c.want) << c.bytes;
}

TEST(TextDecoder, RawLinesStayAsTheyAreAndTheirBytesAreCounted) {
  TextDecoder d;
  d.setcoding(LineCoding::kRaw);
  const std::string bytes = "caf\xE9 \x7F\xFF";
  const Decoded r = decodeline(LineCoding::kRaw, bytes, &d);
  EXPECT_EQ(r.text, bytes);
  EXPECT_EQ(r.unmapped, 0);
  EXPECT_EQ(d.report().rawbytes, 3);
  EXPECT_EQ(d.report().rawbytes_line, 1);
}

// A line is looked at in blocks for a byte from 127 up before it is
// decoded or its bytes counted: one is found wherever it stands.
TEST(TextDecoder, AByteFrom127UpIsFoundAnywhereInTheLine) {
  for (std::size_t at = 0; at < 160; ++at) {
    const std::size_t length = at < 10 ? 10 : 150;  // short lines too
    const std::string before(at % length, 'a'), after(length - at % length, 'b');
    EXPECT_EQ(decodeline(LineCoding::kByLine, before + "\xC3\xA9" + after).accents, 1) << at;
    EXPECT_EQ(decodeline(LineCoding::kUtf8, before + "\x7F" + after).unmapped, 1) << at;
    TextDecoder raw;
    raw.setcoding(LineCoding::kRaw);
    decodeline(LineCoding::kRaw, before + "\xFF" + after, &raw);
    EXPECT_EQ(raw.report().rawbytes, 1) << at;
  }
}

TEST(TextDecoder, LineByLineReadsUtf8LinesAndLeavesOthersAsTheyAre) {
  TextDecoder d;
  d.setcoding(LineCoding::kByLine);
  EXPECT_EQ(decodeline(LineCoding::kByLine, "caf\xC3\xA9", &d).text, "caf<e>");
  const std::string latin = "caf\xE9";
  EXPECT_EQ(decodeline(LineCoding::kByLine, latin, &d).text, latin);
  EXPECT_EQ(decodeline(LineCoding::kByLine, "plain", &d).text, "plain");
  EXPECT_EQ(d.report().rawbytes, 1);
  EXPECT_EQ(d.report().unmapped, 0);
}

TEST(TextDecoder, AByteOrderMarkIsDroppedAtTheStartOnly) {
  TextDecoder d;
  d.setcoding(LineCoding::kUtf8);
  EXPECT_EQ(decodeline(LineCoding::kUtf8, "\xEF\xBB\xBFHello", &d).text, "Hello");
  // Later, the same bytes are a zero-width no-break space: nothing.
  EXPECT_EQ(decodeline(LineCoding::kUtf8, "\xEF\xBB\xBFHi", &d).text, "Hi");
  EXPECT_EQ(d.report().unmapped, 0);
  // In a Latin-1 text they are three letters and signs.
  EXPECT_EQ(decodeline(LineCoding::kLatin1, "\xEF\xBB\xBFx").text, "<i>\"?x");
  // A pipe's first line that is not UTF-8 keeps them as they are.
  EXPECT_EQ(decodeline(LineCoding::kByLine, "\xEF\xBB\xBF\xE9").text, "\xEF\xBB\xBF\xE9");
}

// Lines through the real line reader, from an in-memory file, by d.
std::vector<std::string> readwith(TextDecoder& d, const std::string& file, bool nolinefeed) {
  dosio::MemoryFileSystem fs;
  fs.files["in"] = file;
  std::string err;
  dosio::TextReader fp(fs.open_read("in", &err));
  fp.set_keep_cr(nolinefeed);
  auto in = std::make_unique<InputLine>();
  std::vector<std::string> lines;
  int32_t no = 1;
  while (!fp.eof() || d.pending()) {
    d.readline(fp, nolinefeed, *in, no++);
    lines.push_back(shown(*in));
  }
  return lines;
}

std::vector<std::string> readall(LineCoding coding, const std::string& file,
                                 bool nolinefeed = false) {
  TextDecoder d;
  d.setcoding(coding);
  return readwith(d, file, nolinefeed);
}

TEST(TextDecoder, ACharacterCutByTheLineLimitIsFinishedOnTheNextLine) {
  // 8189 letters, then an e with acute: the reader cuts after 8190 bytes,
  // inside the character.
  const std::string file = std::string(8189, 'a') + "\xC3\xA9z\n";
  const std::vector<std::string> lines = readall(LineCoding::kUtf8, file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(8189, 'a'));
  EXPECT_EQ(lines[1], "<e>z");
  EXPECT_EQ(lines[2], "");
}

TEST(TextDecoder, ALineTooLongOnceDecodedGoesOnAsTheNextLine) {
  // 4000 copyright signs in Latin-1 become 4000 times "(c)", 12000
  // characters.
  const std::string file = std::string(4000, '\xA9') + "\nend\n";
  const std::vector<std::string> lines = readall(LineCoding::kLatin1, file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_LE(lines[0].size(), static_cast<std::size_t>(TextDecoder::kMaxLine));
  std::string want;
  for (int i = 0; i < 4000; ++i) want += "(c)";
  EXPECT_TRUE(lines[0] + lines[1] == want)
      << "lost or doubled: " << lines[0].size() << " + " << lines[1].size();
  EXPECT_EQ(lines[2], "end");
  // The same when the rest is the last of the input, without a line end.
  const std::vector<std::string> last = readall(LineCoding::kLatin1, std::string(4000, '\xA9'));
  ASSERT_EQ(last.size(), 2u);
  EXPECT_TRUE(last[0] + last[1] == want);
}

TEST(TextDecoder, AsciiTextIsLeftAlone) {
  const std::string file = "one\ntwo\x7F\n";
  EXPECT_EQ(readall(LineCoding::kAscii, file), (std::vector<std::string>{"one", "two\x7F", ""}));
  EXPECT_EQ(readall(LineCoding::kUtf8, "one\ntwo\n"), (std::vector<std::string>{"one", "two", ""}));
}

// Line by line, through the reader: a text whose lines are all UTF-8 reads
// as UTF-8 does, marks cleared after an accented line and a character cut
// by the line limit finished on the next; one whose lines are all not
// UTF-8 reads as it stands.
TEST(TextDecoder, LineByLineReadsAsTheWholeWouldWhereEveryLineAgrees) {
  const std::string utf8 = "caf\xC3\xA9\nplain\n" + std::string(8189, 'a') + "\xC3\xA9z\nend\n";
  EXPECT_EQ(readall(LineCoding::kByLine, utf8), readall(LineCoding::kUtf8, utf8));
  EXPECT_EQ(readall(LineCoding::kByLine, utf8)[1], "plain");
  const std::string other = "caf\xE9\nplain\n\xFF\n";
  EXPECT_EQ(readall(LineCoding::kByLine, other), readall(LineCoding::kRaw, other));
}

// The look at the text is asked for once, at the first line with a byte
// from 127 up, from a place with only ASCII before it and none of those
// bytes passed over; and the text reads exactly as in the coding it gives.
TEST(TextDecoder, APendingCodingIsDecidedAtTheFirstLineNotAscii) {
  // Past the reader's first buffer, so that the place is counted across
  // refills.
  const std::string prefix = std::string(69999, 'a') + "\n";
  struct Case {
    std::string file;
    LineCoding chosen;  // what the look at the text answers
    bool nolinefeed = false;
  };
  const Case cases[] = {
      {prefix + "caf\xC3\xA9\nend\n", LineCoding::kUtf8},
      {prefix + "plain\r\nend\x7F\n", LineCoding::kRaw},
      {"one\r\ntwo\n", LineCoding::kAscii},
      // A byte-order mark is dropped only where it starts the text.
      {"\xEF\xBB\xBFone\n", LineCoding::kUtf8},
      {"one\n\xEF\xBB\xBFtwo\n", LineCoding::kUtf8},
      // A character cut by the line limit is finished on the next line.
      {"x\n" + std::string(8189, 'a') + "\xC3\xA9z\n", LineCoding::kUtf8},
      {"ok\n\xE9t\xE9\n", LineCoding::kRaw},
      {"a\rb\r\xC3\xA9\r", LineCoding::kUtf8, true},
  };
  for (const Case& c : cases) {
    const std::string where = c.file.substr(0, 20);
    std::vector<int64_t> asked;
    TextDecoder d;
    d.setpending([&](int64_t at) {
      asked.push_back(at);
      return c.chosen;
    });
    EXPECT_EQ(readwith(d, c.file, c.nolinefeed), readall(c.chosen, c.file, c.nolinefeed)) << where;
    const auto high = std::find_if(c.file.begin(), c.file.end(),
                                   [](char b) { return static_cast<unsigned char>(b) >= 0x7F; });
    if (high == c.file.end()) {
      EXPECT_TRUE(asked.empty()) << where;
      EXPECT_EQ(d.coding(), LineCoding::kPending);
      continue;
    }
    ASSERT_EQ(asked.size(), 1u) << where;
    EXPECT_LE(asked[0], high - c.file.begin()) << where;
    EXPECT_GE(asked[0], 0) << where;
    EXPECT_EQ(d.coding(), c.chosen);
  }
}

Utf8Probe::Result probe(const std::vector<std::string>& pieces) {
  Utf8Probe p;
  for (const std::string& s : pieces) p.feed(s.data(), s.size());
  return p.result();
}

TEST(Utf8Probe, TellsAsciiUtf8AndOther) {
  using R = Utf8Probe::Result;
  EXPECT_EQ(probe({"plain text\r\n"}), R::kAscii);
  EXPECT_EQ(probe({"caf\xC3\xA9"}), R::kUtf8);
  EXPECT_EQ(probe({"caf\xC3", "\xA9 and more text after it"}), R::kUtf8);  // cut between pieces
  EXPECT_EQ(probe({"caf\xE9"}), R::kInvalid);                              // Latin-1
  EXPECT_EQ(probe({"caf\xC3"}), R::kInvalid);                              // unfinished at the end
  EXPECT_EQ(probe({"\xC0\xAF"}), R::kInvalid);                             // overlong
  EXPECT_EQ(probe({"\xE0\x80\xAF"}), R::kInvalid);                         // overlong, three bytes
  EXPECT_EQ(probe({"\xED\xA0\x80"}), R::kInvalid);                         // surrogate
  EXPECT_EQ(probe({"\xF4\x90\x80\x80"}), R::kInvalid);                     // past U+10FFFF
  EXPECT_EQ(probe({"\xF0\x9F\x98\x80"}), R::kUtf8);
  // A Ctrl-Z ends the text: what follows it is never read.
  EXPECT_EQ(probe({"ok\x1A\xE9\xE9"}), R::kAscii);
  EXPECT_EQ(probe({std::string(1000, 'a') + "\xE9" + std::string(1000, 'b')}), R::kInvalid);
  // ASCII is passed over in blocks: a byte from 127 up is seen wherever it
  // stands in them.
  for (std::size_t at = 0; at < 140; ++at) {
    const std::string before(at, 'a'), after(140 - at, 'b');
    EXPECT_EQ(probe({before + "\xE9" + after}), R::kInvalid) << at;
    EXPECT_EQ(probe({before + "\xFF" + after}), R::kInvalid) << at;
    EXPECT_EQ(probe({before + "\xC3\xA9" + after}), R::kUtf8) << at;
    Utf8Probe del;
    const std::string text = before + "\x7F" + after;
    del.feed(text.data(), text.size());
    EXPECT_TRUE(del.del()) << at;
    EXPECT_EQ(del.result(), R::kAscii) << at;
  }
}

TEST(Utf8Probe, TheChoiceForAWholeText) {
  Utf8Probe ascii, del, utf8, other;
  ascii.feed("abc", 3);
  del.feed("a\x7F", 2);
  utf8.feed("\xC3\xA9", 2);
  other.feed("\xE9", 1);
  EXPECT_EQ(choosecoding(InputCoding::kAuto, &ascii), LineCoding::kAscii);
  EXPECT_EQ(choosecoding(InputCoding::kAuto, &del), LineCoding::kRaw);  // its DEL is counted
  EXPECT_EQ(choosecoding(InputCoding::kAuto, &utf8), LineCoding::kUtf8);
  EXPECT_EQ(choosecoding(InputCoding::kAuto, &other), LineCoding::kRaw);
  EXPECT_EQ(choosecoding(InputCoding::kAuto, nullptr), LineCoding::kByLine);
  EXPECT_EQ(choosecoding(InputCoding::kLatin1, &utf8), LineCoding::kLatin1);
  EXPECT_EQ(choosecoding(InputCoding::kRaw, &utf8), LineCoding::kRaw);
}

}  // namespace
}  // namespace zan
