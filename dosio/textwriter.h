// Writing a DOS text stream: every line feed goes out as carriage return and
// line feed.  Output is buffered and written in large blocks; the first
// failure is remembered and reported by flush() and close().
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "dosio/bytestream.h"

namespace dosio {

class TextWriter {
 public:
  // A file that is to replace another (a saved configuration) is made
  // durable at close, before it is renamed into place; a translation's
  // output only has to be written and closed without error, as any file a
  // program writes, and is not made to wait for the disk.
  enum class AtClose { kSync, kNoSync };
  explicit TextWriter(std::unique_ptr<ByteSink> sink, AtClose at_close = AtClose::kSync);
  ~TextWriter();  // closes, ignoring errors: call close() to see them
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void putc(char c);
  void write(const char* s, std::size_t n);
  void puts(const char* s);  // no line end added
  void spaces(int n);        // n blanks; nothing for n <= 0

  bool flush();  // false once any write failed
  bool close();  // flush, sync (kSync) and close; false on any failure
  // Closes without keeping what was written, where the sink can (new
  // contents for a file are dropped and the old file stays).
  void discard();
  bool failed() const { return !err_.empty(); }
  const std::string& error_text() const { return err_; }
  // Length on disk (files) or bytes written (devices, streams), as far as
  // flushed so far.
  int64_t length() const;

 private:
  void drain();
  std::unique_ptr<ByteSink> sink_;
  static constexpr std::size_t kBufSize = 1 << 16;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
  bool closed_ = false;
  AtClose at_close_;
  std::string err_;
};

}  // namespace dosio
