#include "translator/run/linereader.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/memory_files.h"

namespace zan {
namespace {

using namespace std::string_literals;

// Carriage-return mode: a line ends at a carriage return, at the first
// blank after 7900 characters, or at 8191 characters.
TEST(LineReader, CarriageReturnReader) {
  const struct {
    std::string input;
    std::vector<std::size_t> lengths;
  } cases[] = {
      {"ab\rcd\n\ref", {2, 3, 2}},
      {std::string(8000, 'a') + " b", {8000, 1}},
      // With 7900 stored the blank is no break yet.
      {std::string(7900, 'a') + " b", {7902}},
      {std::string(9000, 'a'), {8191, 809}},
  };
  for (const auto& c : cases) {
    dosio::MemoryFileSystem fs;
    fs.files["cr.txt"] = c.input;
    std::string err;
    dosio::TextReader fp(fs.open_read("cr.txt", &err));
    fp.set_keep_cr(true);
    std::vector<std::size_t> got;
    while (!fp.eof()) {
      InputLine in;
      const int n = readnolinefeed(fp, in);
      EXPECT_EQ(static_cast<std::size_t>(n), std::strlen(in.inbuf));
      if (n > 0 || !fp.eof()) got.push_back(static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, c.lengths) << c.input.substr(0, 10);
  }
}

// Both readers as the run uses them: zero bytes dropped, the line end
// removed, and startline trimming trailing blanks for the scanner.
TEST(LineReader, LinesMadeReadyForTheScanner) {
  const struct {
    bool nolinefeed;
    std::string input;
    std::vector<std::string> lines;
  } cases[] = {
      {false, "one  \ntw\0o\n\nlast"s, {"one", "two", "", "last"}},
      {false, "a\r\nb", {"a", "b"}},
      {true, "a \rb\0c\r"s, {"a", "bc", ""}},
  };
  for (const auto& c : cases) {
    dosio::MemoryFileSystem fs;
    fs.files["in.txt"] = c.input;
    std::string err;
    dosio::TextReader fp(fs.open_read("in.txt", &err));
    fp.set_keep_cr(c.nolinefeed);
    std::vector<std::string> got;
    InputLine in;
    while (!fp.eof()) {
      in.iptr = 5;
      readline(fp, c.nolinefeed, in);
      startline(in);
      EXPECT_EQ(in.iptr, 0);
      EXPECT_EQ(static_cast<std::size_t>(in.ibuflen), std::strlen(in.inbuf));
      got.emplace_back(in.inbuf, static_cast<std::size_t>(in.ibuflen));
    }
    EXPECT_EQ(got, c.lines) << c.input;
  }
}

// The carriage-return reader takes the stretches between control bytes
// whole; it must store what taking one character at a time stores.  Long
// lines of words, with carriage returns, zero bytes, tabs and Ctrl-Z
// here and there, read through buffers of several sizes.
TEST(LineReader, CarriageReturnReaderTakesWhatEachCharacterGives) {
  auto bytewise = [](dosio::TextReader& fp) {
    std::string line;
    for (;;) {
      const int ch = fp.getc();
      if (ch < 0 || ch == '\r') break;
      if (ch == 0) continue;
      if (ch == ' ' && line.size() > 7900) break;
      line.push_back(static_cast<char>(ch));
      if (line.size() == 8191) break;
    }
    return line;
  };
  uint32_t seed = 7;
  auto next = [&seed](uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (int round = 0; round < 60; ++round) {
    std::string text;
    const uint32_t size = next(40000);
    const uint32_t spread = round % 3 == 0 ? 20 : 3000;
    while (text.size() < size) {
      if (next(spread) == 0) {
        static constexpr char kRare[] = {'\r', '\0', '\t', '\n', 26, '\xe9'};
        char c = kRare[next(sizeof kRare)];
        if (c == 26 && next(4) != 0) c = '\r';
        text.push_back(c);
      } else {
        text += next(6) == 0 ? " " : "word";
      }
    }
    dosio::MemoryFileSystem fs;
    fs.files["in.txt"] = text;
    std::string err;
    for (int bufsize : {7, 4096, 1 << 16}) {
      dosio::TextReader blocks(fs.open_read("in.txt", &err), bufsize);
      dosio::TextReader bytes(fs.open_read("in.txt", &err), bufsize);
      blocks.set_keep_cr(true);
      bytes.set_keep_cr(true);
      for (int line = 0; !bytes.eof(); ++line) {
        const std::string want = bytewise(bytes);
        InputLine in;
        const int n = readnolinefeed(blocks, in);
        const std::string what = "round " + std::to_string(round) + " line " + std::to_string(line);
        ASSERT_EQ(std::string(in.inbuf, static_cast<std::size_t>(n)), want) << what;
        ASSERT_EQ(in.inbuf[n], '\0') << what;
        ASSERT_EQ(blocks.eof(), bytes.eof()) << what;
      }
    }
  }
}

}  // namespace
}  // namespace zan
