// Files held in memory behind the file system interface: tests, fuzz
// targets and benchmarks run whole translations and editor sessions on them,
// and make writes and reads fail where they like.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "dosio/files.h"

namespace dosio {

// Contents are the bytes on "disk".
class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> devices;  // device name -> bytes written
  std::string stdin_bytes;                     // what "con" reads
  std::string stdout_bytes;                    // what "con" receives
  // Standard input or output as a file on the disk (a redirection from or
  // to it), named here; empty: stdin_bytes and stdout_bytes.
  std::string stdin_file;
  std::string stdout_file;
  // Other names of files: a name here leads to the one it maps to (a link,
  // or a second hard link), which is one file with one identity.
  std::map<std::string, std::string> links;
  // Names that fail to open for writing (to test write failures) and names
  // whose writes fail after this many bytes.
  // A negative count makes the open itself fail ("Permission denied"); a
  // count of 0 or more lets that many bytes through, then writes fail with
  // "No space left on device".
  std::map<std::string, int64_t> fail_write_after;
  // Reads of these names (also "con") fail with "Input/output error" after
  // this many bytes.
  std::map<std::string, int64_t> fail_read_after;
  // Names that are directories: opening them fails with "Is a directory".
  std::set<std::string> dirs;
  // Files without write permission: replacing them fails ("Permission
  // denied") and leaves them as they are.
  std::set<std::string> read_only;

  std::unique_ptr<ByteSource> open_read(const std::string& name, std::string* err) override;
  // Only the names in `files` are regular files.
  std::unique_ptr<ByteSource> open_regular(const std::string& name, std::string* err) override;
  std::unique_ptr<ByteSink> open_write(const std::string& name, bool append,
                                       std::string* err) override;
  std::unique_ptr<ByteSink> open_replacing(const std::string& name, std::string* err) override;
  bool is_device(const std::string& name) override;
  // Every file is its own (its name); "con" reads and writes the
  // terminal, which is no file.
  FileId identify(const std::string& name, bool as_output) override;

  // The name `name` leads to, through links.
  std::string resolve(const std::string& name) const;

 private:
  // Standard input is one stream: every "con" opened reads on from where
  // the others stopped.
  std::size_t stdin_pos_ = 0;
};

}  // namespace dosio
