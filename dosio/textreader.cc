#include "dosio/textreader.h"

#include <cstring>

namespace dosio {

namespace {
constexpr unsigned char kCtrlZ = 26;
}

TextReader::TextReader(std::unique_ptr<ByteSource> src, int bufsize)
    : src_(std::move(src)),
      bufsize_(bufsize < 1 ? 1 : bufsize),
      buf_(new char[static_cast<std::size_t>(bufsize_)]) {}

// Refills the buffer from the source.  After the end, a Ctrl-Z or an error
// the source is not read again, so a terminal or pipe is never asked twice
// for an end it already gave.
bool TextReader::fill() {
  if (ended_) return false;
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
  return true;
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

bool TextReader::gets(char* buf, int n) { return getline(buf, n) > 0; }

int TextReader::getline(char* buf, int n) {
  if (n <= 0) return 0;
  int len = 0;
  const int room = n - 1;
  while (len < room) {
    if (pos_ == end_ && !fill()) {
      eof_ = true;
      break;
    }
    // This is the hot path of a run: the stretch up to the line feed is
    // found and copied in blocks, never a character at a time.  The stretch
    // is at most as long as the room left, so even with no carriage return
    // to drop it fits.
    const char* p = buf_.get() + pos_;
    const int avail = end_ - pos_;
    std::size_t take = static_cast<std::size_t>(avail < room - len ? avail : room - len);
    const void* nl = std::memchr(p, '\n', take);
    if (nl) take = static_cast<std::size_t>(static_cast<const char*>(nl) - p) + 1;
    const void* cz = std::memchr(p, kCtrlZ, take);
    if (cz) take = static_cast<std::size_t>(static_cast<const char*>(cz) - p);
    const char* q = p;
    const char* qe = p + take;
    while (q < qe) {
      const void* cr = keep_cr_ ? nullptr : std::memchr(q, '\r', static_cast<std::size_t>(qe - q));
      const char* stop = cr ? static_cast<const char*>(cr) : qe;
      std::memcpy(buf + len, q, static_cast<std::size_t>(stop - q));
      len += static_cast<int>(stop - q);
      q = cr ? stop + 1 : qe;
    }
    if (cz) {
      ended_ = true;
      eof_ = true;
      pos_ = end_ = 0;
      break;
    }
    pos_ += static_cast<int>(take);
    if (nl) break;
  }
  buf[len] = 0;
  return len;
}

}  // namespace dosio
