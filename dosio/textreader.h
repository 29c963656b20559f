// Reading a DOS text stream: carriage returns are dropped (unless the reader
// is told to keep them, as the carriage-return line mode needs), a Ctrl-Z
// byte (26) ends the stream, and the end-of-file indicator is set only by a
// read that finds no more input.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dosio/bytestream.h"

namespace dosio {

// Whether p[0..n) holds a byte from 0x7F (DEL) up: a byte that is not ASCII
// text, for a decoder to look at.
bool hasgraphic(const char* p, int n);

class TextReader {
 public:
  // bufsize: the bytes asked of the source at a time.
  explicit TextReader(std::unique_ptr<ByteSource> src, int bufsize = kBufSize);
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The next character (0..255), or -1 at the end of the stream (also at a
  // Ctrl-Z byte and on a read error), which sets eof().
  int getc();
  // Like fgets: reads at most n - 1 characters, through the next line feed,
  // and terminates them with a zero byte.  Returns false, with buf[0] = 0,
  // when nothing could be read.
  bool gets(char* buf, int n);
  // The same, returning the count of characters read (0 when nothing could
  // be read); a zero byte read from the input is among them.
  int getline(char* buf, int n);
  // A line of text for a reader that ends strings at zero bytes: like
  // getline, but zero bytes are dropped as they are read (each still counts
  // toward the n - 1, as when it was stored).  Returns the count stored.
  // Both may write all n bytes of buf, past the terminator too.
  int gettextline(char* buf, int n);
  // Copies the bytes from 32 up that follow, at most n, as far as the
  // buffer holds them (it is refilled first when empty) and up to the first
  // byte below 32, which is left for getc.  Returns the count: 0 when the
  // next byte is below 32 or the stream ended, which getc then tells.  All
  // n bytes of buf may be written.
  int takeplain(char* buf, int n);
  bool eof() const { return eof_; }
  // Bytes of the source taken so far: where the next line starts.
  int64_t offset() const { return base_ + pos_; }
  // From now on (a second call changes nothing), each buffer of the source
  // is looked at for a byte from 127 up until one is met: while none is,
  // no line read holds one.  Once one is, every byte of the source before
  // graphic_from() is below 127.
  void watch_graphic() {
    if (!watching_) startwatching();
  }
  bool met_graphic() const { return graphic_; }
  int64_t graphic_from() const { return graphic_from_; }
  bool error() const { return !err_.empty(); }
  const std::string& error_text() const { return err_; }
  // Carriage-return mode: carriage returns are delivered like any character.
  void set_keep_cr(bool keep) { keep_cr_ = keep; }
  int64_t length() const { return src_->length(); }
  FileId id() const { return src_->id(); }
  bool borrowed() const { return src_->borrowed(); }

 private:
  bool fill();
  void startwatching();
  template <bool kDropZeros>
  int takeline(char* buf, int n);
  template <bool kDropZeros>
  int takerest(char* buf, int n, int len);
  std::unique_ptr<ByteSource> src_;
  static constexpr int kBufSize = 1 << 16;
  // Bytes after the buffer that the search for the line's end may load
  // (and ignore) when fewer are left.
  static constexpr int kPad = 32;
  int bufsize_;
  std::unique_ptr<char[]> buf_;
  int64_t base_ = 0;  // bytes of the source before the buffer's
  int pos_ = 0;
  int end_ = 0;
  bool eof_ = false;
  bool ended_ = false;  // Ctrl-Z, error or end seen; no more reads of src_
  bool keep_cr_ = false;
  bool watching_ = false;
  bool graphic_ = false;  // a byte from 127 up was in a buffer read
  int64_t graphic_from_ = 0;  // where that buffer (or what was left of it) began
  std::string err_;
};

}  // namespace dosio
