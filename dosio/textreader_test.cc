#include "dosio/textreader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace dosio {
namespace {

// Hands out its bytes at most `chunk` at a time, so that line ends, CR LF
// pairs and Ctrl-Z can fall across refills; optionally fails at the end.
class ChunkSource : public ByteSource {
 public:
  ChunkSource(std::string data, std::size_t chunk, bool fail_at_end = false)
      : data_(std::move(data)), chunk_(chunk), fail_(fail_at_end) {}
  std::ptrdiff_t read(char* buf, std::size_t n, std::string* err) override {
    ++reads;
    if (pos_ == data_.size()) {
      if (fail_) {
        *err = "Input/output error";
        return -1;
      }
      return 0;
    }
    n = std::min({n, chunk_, data_.size() - pos_});
    std::memcpy(buf, data_.data() + pos_, n);
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  int64_t length() const override { return static_cast<int64_t>(data_.size()); }
  int reads = 0;

 private:
  std::string data_;
  std::size_t chunk_;
  bool fail_;
  std::size_t pos_ = 0;
};

std::vector<std::string> all_lines(TextReader& r, int n) {
  std::vector<std::string> lines;
  std::vector<char> buf(static_cast<std::size_t>(n));
  while (r.gets(buf.data(), n)) lines.emplace_back(buf.data());
  return lines;
}

TEST(TextReader, DropsCarriageReturnsAndStopsAtCtrlZ) {
  struct Case {
    std::string bytes;
    bool keep_cr;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\r\ntwo\r\n", false, {"one\n", "two\n"}},
      {"a\rb\r\r\n", false, {"ab\n"}},
      {"one\r\ntwo\r\n", true, {"one\r\n", "two\r\n"}},
      {"text\r\n\x1alost\r\n", false, {"text\n"}},
      {"half\x1a", false, {"half"}},
      {"\x1a", false, {}},
      {"no end", false, {"no end"}},
      {"\n\n", false, {"\n", "\n"}},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
      TextReader r(std::make_unique<ChunkSource>(c.bytes, chunk));
      r.set_keep_cr(c.keep_cr);
      EXPECT_EQ(all_lines(r, 100), c.lines)
          << testing::PrintToString(c.bytes) << " chunk " << chunk;
      EXPECT_TRUE(r.eof());
    }
  }
}

TEST(TextReader, GetcFollowsTheSameRules) {
  TextReader r(
      std::make_unique<ChunkSource>("a\r\nb\x1a"
                                    "c",
                                    1));
  std::string got;
  for (int c; (c = r.getc()) != -1;) got.push_back(static_cast<char>(c));
  EXPECT_EQ(got, "a\nb");
  EXPECT_TRUE(r.eof());
  EXPECT_EQ(r.getc(), -1);
}

TEST(TextReader, HighBytesComeBackUnsigned) {
  TextReader r(std::make_unique<ChunkSource>("\xff\x80", 8));
  EXPECT_EQ(r.getc(), 255);
  EXPECT_EQ(r.getc(), 128);
}

// The line limits of the program: a line longer than the limit comes back
// in pieces of limit characters; a line of exactly the limit without a line
// end does not set the end-of-file indicator, so the caller's loop sees one
// more (empty) read.
TEST(TextReader, LineLengthLimits) {
  for (int limit : {8190, 254, 44}) {
    const int n = limit + 1;
    std::vector<char> buf(static_cast<std::size_t>(n));
    {
      std::string exact(static_cast<std::size_t>(limit), 'x');
      TextReader r(std::make_unique<ChunkSource>(exact, 1000));
      ASSERT_TRUE(r.gets(buf.data(), n));
      EXPECT_EQ(std::strlen(buf.data()), static_cast<std::size_t>(limit));
      EXPECT_FALSE(r.eof()) << limit;
      EXPECT_FALSE(r.gets(buf.data(), n));
      EXPECT_EQ(buf[0], 0);
      EXPECT_TRUE(r.eof());
    }
    {
      std::string longer(static_cast<std::size_t>(limit) + 5, 'y');
      TextReader r(std::make_unique<ChunkSource>(longer + "\r\nz\r\n", 1000));
      auto lines = all_lines(r, n);
      ASSERT_EQ(lines.size(), 3u) << limit;
      EXPECT_EQ(lines[0].size(), static_cast<std::size_t>(limit));
      EXPECT_EQ(lines[1], "yyyyy\n");
      EXPECT_EQ(lines[2], "z\n");
    }
    {
      // A carriage return does not count against the limit.
      std::string line(static_cast<std::size_t>(limit) - 1, 'w');
      TextReader r(std::make_unique<ChunkSource>(line + "\r\n", 7));
      auto lines = all_lines(r, n);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], line + "\n");
    }
  }
}

// The line readers look at a line in blocks, not byte by byte; they must
// give what reading it byte by byte gives: getc's carriage returns and
// Ctrl-Z, the line feed kept, the limit counting zero bytes (also those
// that gettextline drops) but not carriage returns, and the end of file
// set by the same read.  Texts made of every kind of byte, cut into
// buffers and sources of many sizes, so that each decision falls at the
// edges of the blocks.
TEST(TextReader, LinesReadInBlocksAreThoseReadByteByByte) {
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  const char kRare[] = {'\n', '\r', '\0', '\t', '\f', 26, '\x7f', '\x80', '\xe9', '\xff', '\x1f'};
  for (int round = 0; round < 400; ++round) {
    // Mostly plain text, with one of the rarer bytes every few or every
    // few hundred bytes.
    const uint32_t spread = round % 4 == 0 ? 4 : round % 4 == 1 ? 40 : 400;
    std::string text;
    const uint32_t size = next(round % 8 == 0 ? 20000 : 700);
    for (uint32_t i = 0; i < size; ++i) {
      if (next(spread) == 0) {
        // Ctrl-Z ends the text: rarely, so that most texts are read whole.
        char c = kRare[next(sizeof kRare)];
        if (c == 26 && next(8) != 0) c = '\n';
        text.push_back(c);
      } else {
        text.push_back(static_cast<char>(' ' + next(95)));
      }
    }
    const bool keep_cr = next(3) == 0;
    const bool drop = next(2) == 0;
    static constexpr int kSizes[] = {2, 3, 17, 31, 64, 65, 129, 255, 8191};
    const int n = kSizes[next(sizeof kSizes / sizeof kSizes[0])];
    static constexpr int kBufs[] = {1, 5, 16, 63, 100, 4096, 1 << 16};
    const int bufsize = kBufs[next(sizeof kBufs / sizeof kBufs[0])];
    const std::size_t chunk = 1 + next(3000);
    TextReader blocks(std::make_unique<ChunkSource>(text, chunk), bufsize);
    TextReader bytes(std::make_unique<ChunkSource>(text, 1 << 16));
    blocks.set_keep_cr(keep_cr);
    bytes.set_keep_cr(keep_cr);
    std::vector<char> buf(static_cast<std::size_t>(n));
    for (int line = 0; !bytes.eof(); ++line) {
      std::string want;
      for (int count = 0; count < n - 1;) {
        const int c = bytes.getc();
        if (c < 0) break;
        ++count;
        if (drop && c == 0) continue;
        want.push_back(static_cast<char>(c));
        if (c == '\n') break;
      }
      const int got = drop ? blocks.gettextline(buf.data(), n) : blocks.getline(buf.data(), n);
      const std::string what = "round " + std::to_string(round) + " line " + std::to_string(line);
      ASSERT_EQ(got, static_cast<int>(want.size())) << what;
      ASSERT_EQ(std::string(buf.data(), static_cast<std::size_t>(got)), want) << what;
      ASSERT_EQ(buf[static_cast<std::size_t>(got)], '\0') << what;
      ASSERT_EQ(blocks.eof(), bytes.eof()) << what;
    }
  }
}

TEST(TextReader, FindsAByteFrom127UpWhereverItStands) {
  EXPECT_FALSE(hasgraphic(std::string(700, '~').data(), 700));
  for (const char high : {'\x7F', '\x80', '\xFF'}) {
    for (int at = 0; at < 700; ++at) {
      std::string s(700, 'a');
      s[static_cast<std::size_t>(at)] = high;
      ASSERT_TRUE(hasgraphic(s.data(), 700)) << at;
      ASSERT_FALSE(hasgraphic(s.data(), at)) << at;
    }
  }
}

// Where each line starts, and whether a byte from 127 up has come into
// the buffer, across refills of 100 bytes.
TEST(TextReader, KnowsWhereALineStartsAndWhenAByteFrom127UpCameIn) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::size_t high = text.size() + 150;
  text += std::string(150, 'x') + "\n\xC3\xA9\n";
  TextReader r(std::make_unique<ChunkSource>(text, 100), 100);
  r.watch_graphic();
  char buf[300];
  int64_t start = 0;
  while (r.getline(buf, sizeof buf) > 0) {
    const int64_t end = r.offset();
    // The line's bytes as they stand in the source, carriage return too.
    const std::string raw = text.substr(static_cast<std::size_t>(start),
                                        static_cast<std::size_t>(end - start));
    EXPECT_EQ(raw.back(), '\n');
    EXPECT_EQ(raw.find('\n'), raw.size() - 1);
    // Met once the buffer that holds it has been read, not before.
    EXPECT_EQ(r.met_graphic(), static_cast<std::size_t>(end) > high / 100 * 100) << start;
    start = end;
  }
  EXPECT_EQ(start, static_cast<int64_t>(text.size()));
}

TEST(TextReader, EndOfFileOnlyAfterAReadThatFindsNothing) {
  char buf[16];
  TextReader r(std::make_unique<ChunkSource>("abc\r\n", 100));
  ASSERT_TRUE(r.gets(buf, sizeof buf));
  EXPECT_FALSE(r.eof());
  EXPECT_FALSE(r.gets(buf, sizeof buf));
  EXPECT_TRUE(r.eof());

  TextReader last(std::make_unique<ChunkSource>("abc", 100));
  ASSERT_TRUE(last.gets(buf, sizeof buf));
  EXPECT_STREQ(buf, "abc");
  EXPECT_TRUE(last.eof());
}

TEST(TextReader, ReadErrorEndsTheStreamWithItsReason) {
  auto src = std::make_unique<ChunkSource>("line\r\n", 100, true);
  ChunkSource* raw = src.get();
  TextReader r(std::move(src));
  char buf[16];
  ASSERT_TRUE(r.gets(buf, sizeof buf));
  EXPECT_FALSE(r.error());
  EXPECT_FALSE(r.gets(buf, sizeof buf));
  EXPECT_TRUE(r.eof());
  EXPECT_TRUE(r.error());
  EXPECT_EQ(r.error_text(), "Input/output error");
  int reads = raw->reads;
  EXPECT_EQ(r.getc(), -1);
  EXPECT_EQ(raw->reads, reads) << "a failed source is not read again";
}

// A generated stream of a few hundred megabytes: every line arrives and
// the reader's memory stays that of its buffer.
class GeneratedSource : public ByteSource {
 public:
  explicit GeneratedSource(int64_t total) : left_(total) {}
  std::ptrdiff_t read(char* buf, std::size_t n, std::string*) override {
    std::size_t take = static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(n), left_));
    for (std::size_t i = 0; i < take; ++i) {
      buf[i] = kLine[phase_];
      phase_ = (phase_ + 1) % (sizeof kLine - 1);
    }
    left_ -= static_cast<int64_t>(take);
    return static_cast<std::ptrdiff_t>(take);
  }
  int64_t length() const override { return 0; }
  static constexpr char kLine[] = "The quick brown fox jumps over the lazy dog.\r\n";  // 46 bytes

 private:
  int64_t left_;
  std::size_t phase_ = 0;
};

long peak_rss_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

TEST(TextReader, HugeInputKeepsMemoryFlat) {
  constexpr int64_t kLines = 6'000'000;  // 276 MB
  const int64_t total = kLines * (sizeof GeneratedSource::kLine - 1);
  long before = peak_rss_kb();
  ASSERT_GT(before, 0);
  TextReader r(std::make_unique<GeneratedSource>(total));
  std::vector<char> buf(8191);
  int64_t lines = 0, chars = 0;
  while (r.gets(buf.data(), 8191)) {
    ++lines;
    chars += static_cast<int64_t>(std::strlen(buf.data()));
  }
  EXPECT_EQ(lines, kLines);
  EXPECT_EQ(chars, kLines * 45);
  EXPECT_LT(peak_rss_kb() - before, 8 * 1024) << "peak memory grew while reading";
}

}  // namespace
}  // namespace dosio
