#include "dosio/textreader.h"

namespace dosio {

namespace {
constexpr unsigned char kCtrlZ = 26;
}

TextReader::TextReader(std::unique_ptr<ByteSource> src)
    : src_(std::move(src)), buf_(new char[kBufSize]) {}

// Refills the buffer from the source.  After the end, a Ctrl-Z or an error
// the source is not read again, so a terminal or pipe is never asked twice
// for an end it already gave.
bool TextReader::fill() {
  if (ended_) return false;
  std::string err;
  std::ptrdiff_t got = src_->read(buf_.get(), kBufSize, &err);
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

bool TextReader::gets(char* buf, int n) {
  if (n <= 0) return false;
  int len = 0;
  const int room = n - 1;
  while (len < room) {
    if (pos_ == end_ && !fill()) {
      eof_ = true;
      break;
    }
    // Copy straight out of the buffer: this is the hot path of a run.
    const char* p = buf_.get() + pos_;
    const char* e = buf_.get() + end_;
    bool line_done = false;
    bool ctrl_z = false;
    while (p < e && len < room) {
      unsigned char c = static_cast<unsigned char>(*p++);
      if (c == kCtrlZ) {
        ctrl_z = true;
        break;
      }
      if (c == '\r' && !keep_cr_) continue;
      buf[len++] = static_cast<char>(c);
      if (c == '\n') {
        line_done = true;
        break;
      }
    }
    if (ctrl_z) {
      ended_ = true;
      eof_ = true;
      pos_ = end_ = 0;
      break;
    }
    pos_ = static_cast<int>(p - buf_.get());
    if (line_done) break;
  }
  buf[len] = 0;
  return len > 0;
}

}  // namespace dosio
