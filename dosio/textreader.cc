#include "dosio/textreader.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dosio {

namespace {

constexpr unsigned char kCtrlZ = 26;

// Copies p[0..n) (n > 0) to out up to the first byte below 32, and returns
// its place, or n: the bytes a line reader must decide on (line feed,
// carriage return, Ctrl-Z, zero) are all control bytes, and text has few
// others.  Up to 15 bytes after p + n may be loaded and ignored; out has
// room bytes, which may all be written.
int copyplain(const char* p, int n, char* out, int room) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi8(31);
  const __m128i zero = _mm_setzero_si128();
  auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  auto store = [](char* at, __m128i x) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), x); };
  // The places of the control bytes of a block.
  auto controls = [&](__m128i x) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, top), x)));
  };
  const char* q = p;
  char* o = out;
  const char* const limit = p + (n < room ? n : room);
  // Sixty-four bytes at a time while no byte of them is below 32 (their
  // least is 32 or more), then the block that holds one.
  while (q + 64 <= limit) {
    const __m128i a = load(q), b = load(q + 16), c = load(q + 32), d = load(q + 48);
    store(o, a);
    store(o + 16, b);
    store(o + 32, c);
    store(o + 48, d);
    // Their least less 31 (saturated) is zero where a byte is below 32.
    const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(least, top), zero)) != 0) {
      // Loaded again, once a line, rather than kept through the loop; the
      // four blocks' places make one mask, since which block ends the line
      // is a guess the branches would often lose.
      const uint64_t m = uint64_t{controls(load(q))} | uint64_t{controls(load(q + 16))} << 16 |
                         uint64_t{controls(load(q + 32))} << 32 |
                         uint64_t{controls(load(q + 48))} << 48;
      return static_cast<int>(q - p) + __builtin_ctzll(m);
    }
    q += 64;
    o += 64;
  }
  for (; q + 16 <= limit; q += 16, o += 16) {
    const __m128i x = load(q);
    store(o, x);
    if (const unsigned m = controls(x)) return static_cast<int>(q - p) + __builtin_ctz(m);
  }
  i = static_cast<int>(q - p);
  // The last bytes, in a block partly past the line (within the room).
  if (i < n && i + 16 <= room) {
    const __m128i x = load(q);
    store(o, x);
    const unsigned m = controls(x);
    const int k = m != 0 ? i + __builtin_ctz(m) : n;
    return k < n ? k : n;
  }
#endif
  // Near the end of the room, or without the vector instructions.
  while (i < n && static_cast<unsigned char>(p[i]) >= 32) {
    out[i] = p[i];
    ++i;
  }
  return i;
}

}  // namespace

// Whether p[0..n) holds a byte from 0x7F (DEL) up: 256 or sixty-four
// bytes at a time (their greatest byte, with one added, shows it), then
// sixteen, then (a short line) eight.
bool hasgraphic(const char* p, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i one = _mm_set1_epi8(1);
  auto load = [p](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
  auto most64 = [&](int at) {
    return _mm_max_epu8(_mm_max_epu8(load(at), load(at + 16)),
                        _mm_max_epu8(load(at + 32), load(at + 48)));
  };
  // A reader's whole buffer, 256 bytes at a time.
  for (; i + 256 <= n; i += 256) {
    const __m128i most = _mm_max_epu8(_mm_max_epu8(most64(i), most64(i + 64)),
                                      _mm_max_epu8(most64(i + 128), most64(i + 192)));
    if (_mm_movemask_epi8(_mm_adds_epu8(most, one)) != 0) return true;
  }
  for (; i + 64 <= n; i += 64)
    if (_mm_movemask_epi8(_mm_adds_epu8(most64(i), one)) != 0) return true;
  for (; i + 16 <= n; i += 16)
    if (_mm_movemask_epi8(_mm_adds_epu8(load(i), one)) != 0) return true;
  // The last bytes in the sixteen that end the line, looked at again or not.
  if (i < n && n >= 16) return _mm_movemask_epi8(_mm_adds_epu8(load(n - 16), one)) != 0;
#endif
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    std::memcpy(&x, p + i, 8);
    // A byte of 0x7F becomes 0x80 when one is added; a carry out of a byte
    // comes only from 0xFF, which is found by its own top bit.
    if ((x | (x + 0x0101010101010101u)) & 0x8080808080808080u) return true;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x7F) return true;
  return false;
}

TextReader::TextReader(std::unique_ptr<ByteSource> src, int bufsize)
    : src_(std::move(src)),
      bufsize_(bufsize < 1 ? 1 : bufsize),
      // Not cleared: the reads fill it, and only the bytes past what a
      // read left are loaded (and ignored) without being read into.
      buf_(new char[static_cast<std::size_t>(bufsize_) + kPad]) {
  std::memset(buf_.get(), 0, kPad);
}

// Refills the buffer from the source.  After the end, a Ctrl-Z or an error
// the source is not read again, so a terminal or pipe is never asked twice
// for an end it already gave.
bool TextReader::fill() {
  if (ended_) return false;
  base_ += end_;
  std::string err;
  std::ptrdiff_t got = src_->read(buf_.get(), static_cast<std::size_t>(bufsize_), &err);
  if (got <= 0) {
    ended_ = true;
    if (got < 0) err_ = err.empty() ? "Input/output error" : err;
    pos_ = end_ = 0;
    return false;
  }
  pos_ = 0;
  end_ = static_cast<int>(got);
  // The bytes past the end that the searches may load: given a value, so
  // that no test of one ever reads memory that was never written.
  std::memset(buf_.get() + end_, 0, kPad);
  if (watching_ && !graphic_ && hasgraphic(buf_.get(), end_)) {
    graphic_ = true;
    graphic_from_ = base_;
  }
  return true;
}

void TextReader::startwatching() {
  watching_ = true;
  graphic_ = hasgraphic(buf_.get() + pos_, end_ - pos_);
  graphic_from_ = offset();
}

int TextReader::getc() {
  for (;;) {
    if (pos_ == end_ && !fill()) {
      eof_ = true;
      return -1;
    }
    unsigned char c = static_cast<unsigned char>(buf_[pos_++]);
    if (c == kCtrlZ) {
      ended_ = true;
      pos_ = end_ = 0;
      eof_ = true;
      return -1;
    }
    if (c == '\r' && !keep_cr_) continue;
    return c;
  }
}

int TextReader::takeplain(char* buf, int n) {
  if (n <= 0 || (pos_ == end_ && !fill())) return 0;
  const int avail = end_ - pos_;
  const int plain = copyplain(buf_.get() + pos_, avail < n ? avail : n, buf, n);
  pos_ += plain;
  return plain;
}

bool TextReader::gets(char* buf, int n) { return getline(buf, n) > 0; }

int TextReader::getline(char* buf, int n) { return takeline<false>(buf, n); }

int TextReader::gettextline(char* buf, int n) { return takeline<true>(buf, n); }

// This is the hot path of a run: each line is looked at once, and the
// stretches between the bytes that need a decision are copied whole.  A
// carriage return that is dropped takes no room; a zero byte that is
// dropped takes the room it would have taken stored.
template <bool kDropZeros>
int TextReader::takeline(char* buf, int n) {
  if (n <= 1) {
    if (n == 1) buf[0] = 0;
    return 0;
  }
  if (pos_ < end_) {
    // The usual line: in the buffer whole, ended by its line feed.
    const char* p = buf_.get() + pos_;
    const int avail = end_ - pos_;
    const int take = avail < n - 1 ? avail : n - 1;
    const int plain = copyplain(p, take, buf, n);
    if (plain < take && p[plain] == '\n') {
      buf[plain] = '\n';
      buf[plain + 1] = 0;
      pos_ += plain + 1;
      // The next line is asked of the memory now, a line's translation
      // before it is read: the buffer was filled long ago, and the words
      // in between push it out of the nearest caches.
      if (end_ - pos_ >= 256) {
        const char* next = p + plain + 1;
        __builtin_prefetch(next);
        __builtin_prefetch(next + 64);
        __builtin_prefetch(next + 128);
        __builtin_prefetch(next + 192);
      }
      return plain + 1;
    }
    pos_ += plain;
    return takerest<kDropZeros>(buf, n, plain);
  }
  return takerest<kDropZeros>(buf, n, 0);
}

// The rest of a line after its first stretch of len characters: across
// refills, past carriage returns and other control bytes, or to the limit.
template <bool kDropZeros>
[[gnu::noinline]] int TextReader::takerest(char* buf, int n, int len) {
  int count = len;  // toward the limit
  const int room = n - 1;
  while (count < room) {
    if (pos_ == end_ && !fill()) {
      eof_ = true;
      break;
    }
    const char* p = buf_.get() + pos_;
    const int avail = end_ - pos_;
    const int take = avail < room - count ? avail : room - count;
    const int plain = copyplain(p, take, buf + len, n - len);
    len += plain;
    count += plain;
    pos_ += plain;
    if (plain == take) continue;
    const unsigned char c = static_cast<unsigned char>(p[plain]);
    if (c == kCtrlZ) {
      ended_ = true;
      eof_ = true;
      pos_ = end_ = 0;
      break;
    }
    ++pos_;
    if (c == '\r' && !keep_cr_) continue;
    ++count;
    if (kDropZeros && c == 0) continue;
    buf[len++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buf[len] = 0;
  return len;
}

}  // namespace dosio
