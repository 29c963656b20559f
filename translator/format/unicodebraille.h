// Braille cells as Unicode braille patterns (U+2800 to U+283F, dot n being
// bit n - 1), for reading the dots on a screen.  The cells of ASCII braille
// are those of North American braille computer code: a small letter and its
// capital, and each sign of 0x60..0x7E and its counterpart in 0x40..0x5E,
// are one cell.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "dosio/bytestream.h"

namespace zan {

// The dots of an ASCII braille character, or -1 for a byte that is no cell
// (a control character, DEL, a byte from 128 up).
int brailledots(unsigned char c);
// The ASCII braille character of a cell (dots 0..63), in the small forms
// the translator writes: letters, "{", "|", "}", "~" and "`", and "_".
char braillechar(int dots);

// Writes ASCII braille to another sink as Unicode braille in UTF-8: each
// cell, the blank one included, as its pattern; line ends, form feeds and
// the other control characters as they are; a byte that is no cell (one
// from 127 up) as U+FFFD, the character that shows something is missing.
class UnicodeBrailleSink : public dosio::ByteSink {
 public:
  explicit UnicodeBrailleSink(std::unique_ptr<dosio::ByteSink> next) : next_(std::move(next)) {}
  bool write(const char* buf, std::size_t n, std::string* err) override;
  bool sync(std::string* err) override { return next_->sync(err); }
  bool close(std::string* err) override { return next_->close(err); }
  int64_t length() const override { return next_->length(); }

 private:
  std::unique_ptr<dosio::ByteSink> next_;
};

// Unicode braille back to ASCII braille, a piece of UTF-8 at a time: a
// pattern of six dots becomes its character, anything else is passed on as
// it is.  A character cut between two pieces is finished with the next.
class UnicodeBrailleReader {
 public:
  // Appends the ASCII braille for the n bytes at p to out.
  void convert(const char* p, std::size_t n, std::string& out);
  // The end of the text: an unfinished character is passed on as it is.
  void finish(std::string& out);

 private:
  char held_[4] = {};
  int heldlen_ = 0;
};

}  // namespace zan
