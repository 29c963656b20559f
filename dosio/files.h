// File access behind one interface, so that tests run whole translations on
// in-memory files (testing/memory_files.h).  Names are those the user gave;
// DOS device names ("prn", "com1", "con", ...) are mapped here.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "dosio/bytestream.h"

namespace dosio {

// The reason given for a name that leads to something other than a file
// on disk where only such a file will do.
inline constexpr char kNotRegularFile[] = "Not a regular file";

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens for reading.  "con" and "-" are standard input.  A directory, or anything
  // that cannot be read as a file, fails like a missing file.  On failure
  // returns null and sets *err to the system's reason ("No such file or
  // directory").
  virtual std::unique_ptr<ByteSource> open_read(const std::string& name, std::string* err) = 0;
  // Opens for reading a file that must be a regular file, never waiting
  // on it: a pipe, a device ("con" too) or a directory fails at once,
  // unread, with *err set to kNotRegularFile or "Is a directory".
  virtual std::unique_ptr<ByteSource> open_regular(const std::string& name, std::string* err) = 0;
  // Opens for writing: truncating (append false) or appending.  "con" and
  // "-" are standard output; "prn", "lpt1".."lpt3", "aux", "com1".."com8" and any
  // existing character device are devices.
  virtual std::unique_ptr<ByteSink> open_write(const std::string& name, bool append,
                                               std::string* err) = 0;
  // New contents for the file `name`, which take its place only when the
  // sink is closed after every write went through; discard() or any
  // failure leave the old file as it was (dosio/replacement.h: links,
  // modes, hard links, directories that take no new file).
  virtual std::unique_ptr<ByteSink> open_replacing(const std::string& name, std::string* err) = 0;
  // True when the name is a DOS device name, an existing character device or
  // a pipe: something written on, never overwritten.
  virtual bool is_device(const std::string& name) = 0;
  // What the name leads to now (links followed), without opening it.
  // "con" and "-" are standard input, or standard output when as_output
  // is true; the DOS device names are their devices.  Unknown when there
  // is nothing there.
  virtual FileId identify(const std::string& name, bool as_output) = 0;
};

// The real disk and devices.
class RealFileSystem : public FileSystem {
 public:
  std::unique_ptr<ByteSource> open_read(const std::string& name, std::string* err) override;
  std::unique_ptr<ByteSource> open_regular(const std::string& name, std::string* err) override;
  std::unique_ptr<ByteSink> open_write(const std::string& name, bool append,
                                       std::string* err) override;
  std::unique_ptr<ByteSink> open_replacing(const std::string& name, std::string* err) override;
  bool is_device(const std::string& name) override;
  FileId identify(const std::string& name, bool as_output) override;
  // Standard input or output was closed when the program started (and
  // now holds /dev/null): "con" then fails to open with "Bad file
  // descriptor", as the stream it names is not there.
  void set_closed_streams(bool in, bool out) {
    in_closed_ = in;
    out_closed_ = out;
  }

 private:
  bool in_closed_ = false;
  bool out_closed_ = false;
};

// "con" (ignoring case) and "-": standard input when read, standard output
// when written.  A file literally named "-" is reached as "./-".
bool is_console_name(const std::string& name);

// The name as a failed open reports it: a DOS device name with the Linux
// path that was tried ("prn (/dev/lp0)"), any other name as given.
std::string reported_name(const std::string& name);

// Maps a DOS device name (compared ignoring case) to its Linux device path:
// "prn" and "lpt1".."lpt3" to /dev/lp0../dev/lp2, "aux" and "com1".."com8"
// to /dev/ttyS0../dev/ttyS7.  Returns an empty string for any other name
// (also for "con", which is standard input or output).
std::string dos_device_path(const std::string& name);

}  // namespace dosio
