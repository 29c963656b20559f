// Raw byte sources and sinks beneath the DOS text streams.  Files, devices,
// standard input/output and in-memory buffers all look alike from above.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace dosio {

// What an open file or a name leads to, as the system knows it: two names,
// or a name and a descriptor the program was given, are one file when
// their identities are equal.  Unknown for in-memory streams without a
// file behind them.
struct FileId {
  enum class Kind : uint8_t { kUnknown, kRegular, kFifo, kCharDevice, kOther };
  Kind kind = Kind::kUnknown;
  uint64_t dev = 0;
  uint64_t ino = 0;

  bool known() const { return kind != Kind::kUnknown; }
  bool regular() const { return kind == Kind::kRegular; }
  bool same(const FileId& o) const { return known() && o.known() && dev == o.dev && ino == o.ino; }
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes.  Returns the count read, 0 at the end, -1 on error
  // (with *err set to the system's reason text when err is not null).
  virtual std::ptrdiff_t read(char* buf, std::size_t n, std::string* err) = 0;
  // Length on disk, or 0 when the source has no length (a pipe, a device).
  virtual int64_t length() const = 0;
  // The file read from.
  virtual FileId id() const { return {}; }
  // True when the source reads a descriptor the program was given rather
  // than one it opened by name (standard input): every other reader of
  // that descriptor takes bytes away from this one.
  virtual bool borrowed() const { return false; }
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all n bytes or fails; false on failure with *err set.
  virtual bool write(const char* buf, std::size_t n, std::string* err) = 0;
  // Makes the bytes durable as far as the sink can (fsync for files).
  virtual bool sync(std::string* err) = 0;
  virtual bool close(std::string* err) = 0;
  // Closes without keeping what was written where the sink can tell the
  // two apart (new contents that replace a file are dropped and the old
  // file stays); any other sink is just closed.
  virtual void discard() {
    std::string ignored;
    close(&ignored);
  }
  // Length on disk after the writes so far (file sinks); for devices and
  // streams, the bytes written through this sink.
  virtual int64_t length() const = 0;
};

}  // namespace dosio
