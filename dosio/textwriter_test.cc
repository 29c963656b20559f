#include "dosio/textwriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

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
  int64_t length() const override { return before + static_cast<int64_t>(bytes.size()); }
  std::string bytes;
  int64_t before = 0;  // bytes in the file before the writer's
  int writes = 0, closes = 0, syncs = 0;
  bool fail_sync = false;
};

// Where each write began in the file, and how long it was.
class PlacingSink : public RecordingSink {
 public:
  bool write(const char* buf, std::size_t n, std::string* err) override {
    writes_at.push_back({length(), static_cast<int64_t>(n)});
    return RecordingSink::write(buf, n, err);
  }
  std::vector<std::pair<int64_t, int64_t>> writes_at;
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
// the room committed completes a block that goes to the sink at once, and
// when taking the room must first hand the buffer over; room larger than
// the buffer is refused.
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
  EXPECT_EQ(w.reserve(TextWriter::kBufSize + 1), nullptr);
  const std::string fill(TextWriter::kChunk - 10, 'f');
  w.write(fill.data(), fill.size());
  EXPECT_EQ(out->writes, 0);
  p = w.reserve(1000);
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "zz", 2);
  w.commit(p + 2);
  EXPECT_EQ(out->writes, 0) << "no block complete yet";
  p = w.reserve(1000);
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "0123456789", 10);
  w.commit(p + 10);
  EXPECT_EQ(out->writes, 1);
  EXPECT_EQ(out->bytes.size(), TextWriter::kChunk);
  // Room for all a buffer holds: what is buffered goes first.
  p = w.reserve(TextWriter::kBufSize);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(out->writes, 2);
  std::memcpy(p, "end", 3);
  w.commit(p + 3);
  ASSERT_TRUE(w.close());
  EXPECT_EQ(out->bytes, "abx\ny\r\n" + fill + "zz0123456789end");
}

// Every write but the last covers whole blocks of the file, whatever the
// pieces and however much the file held before; a flush of part of a block
// (a device's line) puts the next write back on the blocks.
TEST(TextWriter, WritesWholeBlocksAtTheirPlaceInTheFile) {
  const int64_t chunk = static_cast<int64_t>(TextWriter::kChunk);
  for (int64_t before : {int64_t{0}, int64_t{1000}, chunk, 3 * chunk - 1}) {
    auto sink = std::make_unique<PlacingSink>();
    PlacingSink* s = sink.get();
    s->before = before;
    TextWriter w(std::move(sink));
    std::string want;
    int64_t flushed_at = -1;
    const std::string text(300, 't');
    for (int i = 0; i < 3000; ++i) {
      const std::size_t n = static_cast<std::size_t>(i * 37 % 300);
      switch (i % 4) {
        case 0: {
          char* p = w.reserve(n + 2);
          ASSERT_NE(p, nullptr);
          std::memcpy(p, text.data(), n);
          std::memcpy(p + n, "\r\n", 2);
          w.commit(p + n + 2);
          break;
        }
        case 1:
          w.plainline(1, text.data(), n);
          want += ' ';
          break;
        case 2:
          w.writeplain(text.data(), n);
          w.lineend();
          break;
        default:
          w.write(text.data(), n);
          w.putc('\n');
      }
      want += text.substr(0, n) + "\r\n";
      if (i == 1500) {
        ASSERT_TRUE(w.flush());
        flushed_at = s->length();
        ASSERT_NE(flushed_at % chunk, 0) << "the flush leaves a block part written";
      }
    }
    ASSERT_TRUE(w.close());
    ASSERT_EQ(s->bytes, want) << before;
    const auto& writes = s->writes_at;
    ASSERT_GE(writes.size(), 4u);
    for (std::size_t k = 0; k < writes.size(); ++k) {
      const auto [at, n] = writes[k];
      if (k + 1 < writes.size() && at + n != flushed_at) {
        EXPECT_EQ((at + n) % chunk, 0) << "before " << before << ", write " << k;
      }
      if (k > 0 && at != flushed_at) {
        EXPECT_EQ(at % chunk, 0) << "before " << before << ", write " << k;
      }
    }
  }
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

// A block that fails as it goes out on its own (the buffer still holding
// what ran past it) is reported, and nothing later reaches the file.
TEST(TextWriter, FailureOfABlockWrittenOnItsOwnIsReported) {
  MemoryFileSystem fs;
  fs.fail_write_after["out.brl"] = 1000;
  std::string err;
  TextWriter w(fs.open_write("out.brl", false, &err));
  const std::string line(99, 'b');
  for (int i = 0; i < 700; ++i) w.plainline(0, line.data(), line.size());
  EXPECT_TRUE(w.failed()) << "more than a block was written";
  EXPECT_EQ(w.error_text(), "No space left on device");
  w.plainline(0, line.data(), line.size());
  EXPECT_FALSE(w.close());
  std::string want;
  while (want.size() < 1000) want += line + "\r\n";
  EXPECT_EQ(fs.files["out.brl"], want.substr(0, 1000));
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
