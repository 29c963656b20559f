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

}  // namespace
}  // namespace zan
