#include "dosio/textwriter.h"

#include <cstring>

namespace dosio {

TextWriter::TextWriter(std::unique_ptr<ByteSink> sink, AtClose at_close)
    : sink_(std::move(sink)), buf_(new char[kBufSize]), at_close_(at_close) {}

TextWriter::~TextWriter() { close(); }

// Hands the buffer to the sink.  After the first failure nothing more is
// written, so the error the user sees is the first one, not a later echo.
void TextWriter::drain() {
  if (used_ == 0) return;
  if (err_.empty() && !closed_) {
    std::string err;
    if (!sink_->write(buf_.get(), used_, &err)) err_ = err.empty() ? "Input/output error" : err;
  }
  if (at_ >= 0) at_ += static_cast<int64_t>(used_);
  used_ = 0;
}

void TextWriter::spill() {
  if (!err_.empty() || closed_) {
    used_ = 0;
    return;
  }
  // The sink's length is where the next byte lands: the end of a file
  // that is written or appended to, the count of a stream's bytes.
  if (at_ < 0) at_ = sink_->length() > 0 ? sink_->length() : 0;
  const std::size_t to = kChunk - static_cast<std::size_t>(at_ % static_cast<int64_t>(kChunk));
  if (used_ < to) {
    drain();
    return;
  }
  const std::size_t n = to + (used_ - to) / kChunk * kChunk;
  std::string err;
  if (!sink_->write(buf_.get(), n, &err)) {
    err_ = err.empty() ? "Input/output error" : err;
    used_ = 0;
    return;
  }
  at_ += static_cast<int64_t>(n);
  used_ -= n;
  std::memmove(buf_.get(), buf_.get() + n, used_);
}

void TextWriter::writesearching(const char* s, std::size_t n) {
  while (n > 0) {
    if (used_ + 2 > kBufSize) spill();
    // Copy the stretch up to the next line feed in one go.
    std::size_t room = kBufSize - used_ - 1;
    std::size_t take = n < room ? n : room;
    const void* nl = std::memchr(s, '\n', take);
    std::size_t plain = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - s) : take;
    std::memcpy(buf_.get() + used_, s, plain);
    used_ += plain;
    s += plain;
    n -= plain;
    if (nl) {
      buf_[used_++] = '\r';
      buf_[used_++] = '\n';
      ++s;
      --n;
    }
  }
}

void TextWriter::puts(const char* s) { write(s, std::strlen(s)); }

void TextWriter::writeplainslow(const char* s, std::size_t n) {
  while (n > 0) {
    if (used_ == kBufSize) spill();
    std::size_t take = kBufSize - used_;
    if (n < take) take = n;
    std::memcpy(buf_.get() + used_, s, take);
    used_ += take;
    s += take;
    n -= take;
  }
}

void TextWriter::plainlineslow(int blanks, const char* s, std::size_t n) {
  spaces(blanks);
  writeplain(s, n);
  lineend();
}

void TextWriter::spacesslow(int n) {
  while (n > 0) {
    if (used_ == kBufSize) spill();
    std::size_t take = kBufSize - used_;
    if (static_cast<std::size_t>(n) < take) take = static_cast<std::size_t>(n);
    std::memset(buf_.get() + used_, ' ', take);
    used_ += take;
    n -= static_cast<int>(take);
  }
}

bool TextWriter::flush() {
  drain();
  return err_.empty();
}

bool TextWriter::close() {
  if (closed_) return err_.empty();
  drain();
  std::string err;
  if (at_close_ == AtClose::kSync && err_.empty() && !sink_->sync(&err))
    err_ = err.empty() ? "Input/output error" : err;
  err.clear();
  if (!sink_->close(&err) && err_.empty()) err_ = err.empty() ? "Input/output error" : err;
  closed_ = true;
  return err_.empty();
}

void TextWriter::discard() {
  if (closed_) return;
  used_ = 0;
  closed_ = true;
  sink_->discard();
}

int64_t TextWriter::length() const { return sink_->length(); }

}  // namespace dosio
