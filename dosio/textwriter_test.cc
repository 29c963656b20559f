#include "dosio/textwriter.h"

#include <gtest/gtest.h>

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
