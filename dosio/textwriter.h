// Writing a DOS text stream: every line feed goes out as carriage return and
// line feed.  Output is buffered and written in blocks of kChunk bytes that
// start and end on multiples of kChunk in the file; the first failure is
// remembered and reported by flush() and close().
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dosio/bytestream.h"

namespace dosio {

class TextWriter {
 public:
  // A file system takes a write fastest when it covers whole blocks of its
  // page cache: writes of kChunk bytes at multiples of kChunk, against
  // writes of the same size that straddle them, take about two thirds of
  // the time (ext4, 3.5 MB written 64 KiB at a time).
  static constexpr std::size_t kChunk = 1 << 16;
  // Room for a block and for what runs past it before it is handed on: the
  // most that reserve() grants.
  static constexpr std::size_t kBufSize = 2 * kChunk;

  // A file that is to replace another (a saved configuration) is made
  // durable at close, before it is renamed into place; a translation's
  // output only has to be written and closed without error, as any file a
  // program writes, and is not made to wait for the disk.
  enum class AtClose { kSync, kNoSync };
  explicit TextWriter(std::unique_ptr<ByteSink> sink, AtClose at_close = AtClose::kSync);
  ~TextWriter();  // closes, ignoring errors: call close() to see them
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void putc(char c) {
    if (used_ + 2 > kBufSize) spill();
    if (c == '\n') buf_[used_++] = '\r';
    buf_[used_++] = c;
    filled();
  }
  void write(const char* s, std::size_t n) {
#if defined(__SSE2__)
    // A piece of 16 to 32 bytes, the usual cut of a braille line, is two
    // moves of sixteen bytes, overlapping, when neither holds a line feed.
    if (n - 16 <= 16 && n <= kBufSize - used_) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
      const __m128i lf = _mm_set1_epi8('\n');
      if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(b, lf))) == 0) {
        char* p = buf_.get() + used_;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 16), b);
        used_ += n;
        filled();
        return;
      }
    }
#endif
    writesearching(s, n);
  }
  void puts(const char* s);  // no line end added
  // n blanks; nothing for n <= 0.
  void spaces(int n) {
    if (n <= 0) return;
    if (static_cast<std::size_t>(n) <= kBufSize - used_) {
      std::memset(buf_.get() + used_, ' ', static_cast<std::size_t>(n));
      used_ += static_cast<std::size_t>(n);
      filled();
      return;
    }
    spacesslow(n);
  }
  // The writers of braille lines know what they write, and spare the
  // search for line feeds that write() makes in every piece:
  // n bytes the caller knows hold no line feed, copied as they are;
  void writeplain(const char* s, std::size_t n) {
    if (n <= kBufSize - used_) {
      copyin(buf_.get() + used_, s, n);
      used_ += n;
      filled();
      return;
    }
    writeplainslow(s, n);
  }
  // one line end, as putc('\n') writes it;
  void lineend() {
    if (used_ + 2 > kBufSize) spill();
    buf_[used_] = '\r';
    buf_[used_ + 1] = '\n';
    used_ += 2;
    filled();
  }
  // and a whole line: blanks (none for blanks <= 0), n bytes of plain
  // text, a line end.
  void plainline(int blanks, const char* s, std::size_t n) {
    const std::size_t b = blanks > 0 ? static_cast<std::size_t>(blanks) : 0;
    // Kept in locals: a store of a byte may alias any member.
    const std::size_t used = used_;
    if (b + n + 2 <= kBufSize - used) {
      char* p = buf_.get() + used;
      used_ = used + b + n + 2;
      if (b > 0) std::memset(p, ' ', b);
      p += b;
      copyin(p, s, n);
      p[n] = '\r';
      p[n + 1] = '\n';
      filled();
      return;
    }
    plainlineslow(blanks, s, n);
  }

  // Room for n bytes straight in the buffer, for a writer that fills a
  // whole stretch at once and then says where it stopped with commit();
  // nullptr when n is more than the buffer holds.  Line feeds written this
  // way stay as they are.  The room is the writer's until commit(), which
  // may move what was written: reserve again to write more.
  char* reserve(std::size_t n) {
    if (n > kBufSize - used_) {
      if (n > kBufSize) return nullptr;
      spill();
      if (n > kBufSize - used_) drain();
    }
    return buf_.get() + used_;
  }
  void commit(const char* end) {
    used_ = static_cast<std::size_t>(end - buf_.get());
    filled();
  }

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
  // Hands the sink everything buffered.
  void drain();
  // Hands the sink the buffered bytes up to the last multiple of kChunk in
  // the file that they reach, and keeps the rest (all of it when they reach
  // none).
  void spill();
  // A whole block is buffered: it goes now, so that what is kept and moved
  // to the buffer's start is no more than the piece just written.
  void filled() {
    if (used_ >= kChunk) spill();
  }
  // A line of braille is mostly 16 to 32 cells: two moves of 16 bytes,
  // overlapping, copy it without a call.
  static void copyin(char* to, const char* from, std::size_t n) {
    if (n >= 16 && n <= 32) {
      std::memcpy(to, from, 16);
      std::memcpy(to + n - 16, from + n - 16, 16);
    } else {
      std::memcpy(to, from, n);
    }
  }
  void spacesslow(int n);
  void writeplainslow(const char* s, std::size_t n);
  void writesearching(const char* s, std::size_t n);
  void plainlineslow(int blanks, const char* s, std::size_t n);
  std::unique_ptr<ByteSink> sink_;
  std::unique_ptr<char[]> buf_;
  std::size_t used_ = 0;
  // Where in the sink the buffer's first byte goes; -1 until first needed.
  int64_t at_ = -1;
  bool closed_ = false;
  AtClose at_close_;
  std::string err_;
};

}  // namespace dosio
