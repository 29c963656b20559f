#include "dosio/textwriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testing/memory_files.h"

namespace dosio {
namespace {

class RecordingSink : public ByteSink {
 public:
  bool write(const char* buf, std::size_t n, std::string*) override {
    ++writes;
    bytes.append(buf, n);
    return true;
  }
  bool sync(std::string* err) override {
    ++syncs;
    if (fail_sync) *err = "Input/output error";
    return !fail_sync;
  }
  bool close(std::string*) override {
    ++closes;
    return true;
  }
  int64_t length() const override { return static_cast<int64_t>(bytes.size()); }
  std::string bytes;
  int writes = 0, closes = 0, syncs = 0;
  bool fail_sync = false;
};

TEST(TextWriter, EveryLineFeedBecomesCarriageReturnLineFeed) {
  auto sink = std::make_unique<RecordingSink>();
  RecordingSink* s = sink.get();
  TextWriter w(std::move(sink));
  w.puts("one\ntwo");
  w.putc('\n');
  w.write("a\r\nb\n\n", 6);  // a line feed the text carries is no exception
  w.spaces(3);
  w.spaces(-2);
  w.write("x\0y", 3);
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(w.close()) << "closing twice is harmless";
  EXPECT_EQ(s->bytes, std::string("one\r\ntwo\r\na\r\r\nb\r\n\r\n   x\0y", 25));
  EXPECT_EQ(s->closes, 1);
}

// The writers of braille lines hand over pieces they know hold no line
// feed, and whole lines: the same bytes as the searching writes, in every
// length the copy treats apart, and across the end of the buffer.
TEST(TextWriter, PlainPiecesAndLinesGiveTheBytesOfTheSearchingWrites) {
  auto a_sink = std::make_unique<RecordingSink>();
  auto b_sink = std::make_unique<RecordingSink>();
  RecordingSink* a = a_sink.get();
  RecordingSink* b = b_sink.get();
  TextWriter plain(std::move(a_sink));
  TextWriter searching(std::move(b_sink));
  std::string text;
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  std::size_t total = 0;
  for (int round = 0; total < 3 * (std::size_t{1} << 16); ++round) {
    const std::size_t n = static_cast<std::size_t>(round * 7 % 70);
    const int blanks = round % 5 - 1;  // -1 to 3
    plain.plainline(blanks, text.data() + round % 50, n);
    searching.spaces(blanks);
    searching.write(text.data() + round % 50, n);
    searching.putc('\n');
    plain.writeplain(text.data(), n);
    searching.write(text.data(), n);
    plain.lineend();
    searching.putc('\n');
    total += n * 2 + 4 + static_cast<std::size_t>(blanks > 0 ? blanks : 0);
  }
  // One piece and one line longer than the buffer.
  const std::string big(70000, 'q');
  plain.writeplain(big.data(), big.size());
  searching.write(big.data(), big.size());
  plain.plainline(2, big.data(), big.size());
  searching.spaces(2);
  searching.write(big.data(), big.size());
  searching.putc('\n');
  ASSERT_TRUE(plain.close());
  ASSERT_TRUE(searching.close());
  EXPECT_EQ(a->bytes.size(), b->bytes.size());
  EXPECT_TRUE(a->bytes == b->bytes);
  const std::string start = "\r\n\r\nbcdefgh\r\nabcdefg\r\n cdefghijklmnop\r\n";
  EXPECT_EQ(a->bytes.substr(0, start.size()), start);
}

// Pieces of every length around the ones written in two moves, with a
// line feed nowhere, first, last, or either side of the middle.
TEST(TextWriter, LineFeedsInPiecesOfEveryLength) {
  auto sink = std::make_unique<RecordingSink>();
  RecordingSink* out = sink.get();
  TextWriter w(std::move(sink));
  std::string want;
  for (int n = 0; n <= 40; ++n) {
    for (int lf : {-1, 0, n - 1, 15, 16, n - 16, n / 2}) {
      std::string piece;
      for (int i = 0; i < n; ++i) piece += static_cast<char>('a' + (i + n) % 26);
      if (lf >= 0 && lf < n) piece[static_cast<size_t>(lf)] = '\n';
      w.write(piece.data(), piece.size());
      for (char c : piece) want += c == '\n' ? std::string("\r\n") : std::string(1, c);
      w.putc('|');
      want += '|';
    }
  }
  ASSERT_TRUE(w.close());
  EXPECT_EQ(out->bytes, want);
}

// Room taken straight in the buffer: what is put there goes out as it
// stands, after what was written before and before what follows, also when
// taking the room first hands the buffer to the sink; room larger than the
// buffer is refused.
TEST(TextWriter, ReservedRoomGoesOutAsItStands) {
  auto sink = std::make_unique<RecordingSink>();
  RecordingSink* out = sink.get();
  TextWriter w(std::move(sink));
  w.write("ab", 2);
  char* p = w.reserve(10);
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "x\ny-------", 10);
  w.commit(p + 3);  // the rest of the room is not kept
  w.putc('\n');
  EXPECT_EQ(w.reserve((std::size_t{1} << 16) + 1), nullptr);
  const std::string fill(65000, 'f');
  w.write(fill.data(), fill.size());
  EXPECT_EQ(out->writes, 0);
  p = w.reserve(1000);  // more than is left: the buffer goes to the sink
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(out->writes, 1);
  std::memcpy(p, "zz", 2);
  w.commit(p + 2);
  ASSERT_TRUE(w.close());
  EXPECT_EQ(out->bytes, "abx\ny\r\n" + fill + "zz");
}

TEST(TextWriter, WritesInLargeBlocks) {
  auto sink = std::make_unique<RecordingSink>();
  RecordingSink* s = sink.get();
  TextWriter w(std::move(sink));
  std::string line(79, 'k');
  for (int i = 0; i < 20000; ++i) {
    w.write(line.data(), line.size());
    w.putc('\n');
  }
  ASSERT_TRUE(w.flush());
  EXPECT_EQ(s->bytes.size(), 20000u * 81);
  EXPECT_LE(s->writes, static_cast<int>(s->bytes.size() / 60000 + 1));
  EXPECT_EQ(s->bytes.substr(79, 4), "\r\nkk");
  EXPECT_EQ(w.length(), 20000 * 81);
}

TEST(TextWriter, WriteFailureIsReportedByFlushAndClose) {
  MemoryFileSystem fs;
  fs.fail_write_after["out.brl"] = 10;
  std::string err;
  TextWriter w(fs.open_write("out.brl", false, &err));
  w.puts("0123456789abcdef\n");
  EXPECT_FALSE(w.failed()) << "still buffered";
  EXPECT_FALSE(w.flush());
  EXPECT_TRUE(w.failed());
  EXPECT_EQ(w.error_text(), "No space left on device");
  w.puts("more");
  EXPECT_FALSE(w.close());
  EXPECT_EQ(fs.files["out.brl"], "0123456789");
}

TEST(TextWriter, SyncFailureAtCloseIsReported) {
  auto sink = std::make_unique<RecordingSink>();
  sink->fail_sync = true;
  TextWriter w(std::move(sink));
  w.puts("x\n");
  EXPECT_TRUE(w.flush());
  EXPECT_FALSE(w.close());
  EXPECT_EQ(w.error_text(), "Input/output error");
}

TEST(TextWriter, OutputThatNeedNotBeDurableIsClosedWithoutSync) {
  auto sink = std::make_unique<RecordingSink>();
  RecordingSink* s = sink.get();
  sink->fail_sync = true;
  TextWriter w(std::move(sink), TextWriter::AtClose::kNoSync);
  w.puts("x\n");
  EXPECT_TRUE(w.close());
  EXPECT_EQ(s->syncs, 0);
  EXPECT_EQ(s->closes, 1);
  EXPECT_EQ(s->bytes, "x\r\n");
}

}  // namespace
}  // namespace dosio
