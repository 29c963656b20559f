/*
 * Each open call turns a name into a source or sink over strings held by the file system object.
 * Failure limits are looked up under the name as given; files, directories and devices under the
 * name its links lead to. A source reads its own copy of the bytes, a plain sink appends straight
 * to the stored string, and a replacement gathers its bytes apart until a successful close
 * installs them. Limits count bytes, and a negative one set for writing refuses the open itself.
 */
#include "testing/memory_files.h"

#include <cerrno>
#include <cstring>
#include <functional>

namespace dosio {

namespace {

std::string reason(int e) { return std::strerror(e); }

// Device names are kept as they are reported on a real system: in lower
// case, whatever case the user wrote them in.
std::string lower(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

}  // namespace

namespace {

class MemSource : public ByteSource {
 public:
  MemSource(std::string data, int64_t fail_after, bool has_length,
            std::size_t* shared_pos = nullptr)
      : data_(std::move(data)),
        pos_(shared_pos != nullptr ? *shared_pos : own_pos_),
        fail_after_(fail_after),
        has_length_(has_length) {}
  std::ptrdiff_t read(char* buf, std::size_t n, std::string* err) override {
    // Only a read that starts at the limit fails, so the bytes before it are still delivered. With
    // 10 bytes and a limit of 4, the first large read gives 4 and the next gives -1. A limit of 20
    // is never reached, and the source ends normally with 0.
    if (fail_after_ >= 0 && static_cast<int64_t>(pos_) >= fail_after_) {
      if (err) *err = reason(EIO);
      return -1;
    }
    std::size_t left = data_.size() - pos_;
    if (fail_after_ >= 0 && static_cast<int64_t>(pos_ + left) > fail_after_)
      left = static_cast<std::size_t>(fail_after_) - pos_;
    if (n > left) n = left;
    std::memcpy(buf, data_.data() + pos_, n);
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  int64_t length() const override { return has_length_ ? static_cast<int64_t>(data_.size()) : 0; }
  FileId id() const override { return id_; }
  bool borrowed() const override { return borrowed_; }
  void set_origin(const FileId& id, bool borrowed) {
    id_ = id;
    borrowed_ = borrowed;
  }

 private:
  FileId id_;
  bool borrowed_ = false;
  std::string data_;
  std::size_t own_pos_ = 0;
  // Refers either to own_pos_ or to a position kept outside, so several sources can advance the
  // same one. A copied object would still refer to the first one's own_pos_; keep these objects
  // where they were made.
  std::size_t& pos_;
  int64_t fail_after_;
  bool has_length_;
};

class MemSink : public ByteSink {
 public:
  MemSink(std::string* target, bool is_file, int64_t fail_after)
      : target_(target), is_file_(is_file), fail_after_(fail_after) {}
  bool write(const char* buf, std::size_t n, std::string* err) override {
    if (closed_) {
      if (err) *err = reason(EBADF);
      return false;
    }
    if (fail_after_ >= 0 && written_ + static_cast<int64_t>(n) > fail_after_) {
      // A write across the limit keeps the part that fits, as a filling disk does. With a limit of
      // 10 and 8 bytes written, a write of 5 stores 2 and then fails with ENOSPC.
      std::size_t part = static_cast<std::size_t>(fail_after_ - written_);
      target_->append(buf, part);
      written_ += static_cast<int64_t>(part);
      if (err) *err = reason(ENOSPC);
      return false;
    }
    target_->append(buf, n);
    written_ += static_cast<int64_t>(n);
    return true;
  }
  bool sync(std::string*) override { return true; }
  bool close(std::string*) override {
    if (!closed_ && is_file_) length_at_close_ = static_cast<int64_t>(target_->size());
    closed_ = true;
    return true;
  }
  // For a file this is its whole size, including what was there before an append, and it is frozen
  // at close. For a device or standard output it counts just the bytes accepted by this sink.
  int64_t length() const override {
    if (!is_file_) return written_;
    return closed_ ? length_at_close_ : static_cast<int64_t>(target_->size());
  }

 private:
  // Not owned. Adding other files does not move the string, since std::map keeps its nodes in
  // place, but erasing its entry while the sink is open would leave this pointer dangling.
  std::string* target_;
  bool is_file_;
  int64_t fail_after_;
  int64_t written_ = 0;
  bool closed_ = false;
  int64_t length_at_close_ = 0;
};

// New contents that become files[name] at a close after every write
// went through.
class MemReplacement : public ByteSink {
 public:
  MemReplacement(std::map<std::string, std::string>* files, std::string name, int64_t fail_after)
      : files_(files), name_(std::move(name)), sink_(&bytes_, true, fail_after) {}
  bool write(const char* buf, std::size_t n, std::string* err) override {
    if (!sink_.write(buf, n, err)) {
      failed_ = true;
      return false;
    }
    return true;
  }
  bool sync(std::string*) override { return true; }
  bool close(std::string* err) override {
    // A repeated close installs nothing and gives the earlier result again; after a discard that
    // result is false.
    if (done_) return !failed_;
    done_ = true;
    if (failed_) {
      if (err) *err = reason(ENOSPC);
      return false;
    }
    // Noted before the move below, after which the size of bytes_ can no longer be relied on.
    length_ = static_cast<int64_t>(bytes_.size());
    (*files_)[name_] = std::move(bytes_);
    return true;
  }
  void discard() override {
    done_ = true;
    failed_ = true;
  }
  int64_t length() const override { return done_ ? length_ : static_cast<int64_t>(bytes_.size()); }

 private:
  std::map<std::string, std::string>* files_;
  std::string name_;
  std::string bytes_;
  // Holds a pointer to bytes_ in the same object, so a replacement must not be copied or moved.
  MemSink sink_;
  bool failed_ = false;
  bool done_ = false;
  int64_t length_ = 0;
};

}  // namespace

std::unique_ptr<ByteSink> MemoryFileSystem::open_replacing(const std::string& given,
                                                           std::string* err) {
  auto failing = fail_write_after.find(given);
  const std::string name = resolve(given);
  const int64_t fail_after = failing == fail_write_after.end() ? -1 : failing->second;
  // A missing entry also gives -1, meaning no limit, so the iterator has to be checked as well to
  // tell it from an entry that refuses the open.
  if ((failing != fail_write_after.end() && fail_after < 0) || read_only.count(name) > 0) {
    if (err) *err = reason(EACCES);
    return nullptr;
  }
  if (dirs.count(name)) {
    if (err) *err = reason(EISDIR);
    return nullptr;
  }
  if (is_console_name(name) || !dos_device_path(name).empty() || devices.count(name) > 0) {
    if (err) *err = kNotRegularFile;
    return nullptr;
  }
  return std::make_unique<MemReplacement>(&files, name, fail_after);
}

std::string MemoryFileSystem::resolve(const std::string& name) const {
  std::string at = name;
  // The bound ends a circle of links: with a leading to b and b back to a, eight hops arrive at a
  // again and that name is used.
  for (int hops = 0; hops < 8; ++hops) {
    auto link = links.find(at);
    if (link == links.end()) break;
    at = link->second;
  }
  return at;
}

std::unique_ptr<ByteSource> MemoryFileSystem::open_read(const std::string& given,
                                                        std::string* err) {
  auto failing = fail_read_after.find(given);
  int64_t fail_after = failing == fail_read_after.end() ? -1 : failing->second;
  if (is_console_name(given)) {
    auto file = stdin_file.empty() ? files.end() : files.find(resolve(stdin_file));
    const bool on_disk = file != files.end();
    // The position belongs to the file system, so opening standard input again goes on where the
    // last reader stopped. A length is reported only when the input is a file on the disk, and a
    // stdin_file that is not in files falls back to stdin_bytes.
    auto src = std::make_unique<MemSource>(on_disk ? file->second : stdin_bytes, fail_after,
                                           on_disk, &stdin_pos_);
    src->set_origin(identify(given, false), true);
    return src;
  }
  const std::string name = resolve(given);
  if (dirs.count(name)) {
    if (err) *err = reason(EISDIR);
    return nullptr;
  }
  auto it = files.find(name);
  if (it == files.end()) {
    if (err) *err = reason(ENOENT);
    return nullptr;
  }
  auto src = std::make_unique<MemSource>(it->second, fail_after, true);
  src->set_origin(identify(name, false), false);
  return src;
}

std::unique_ptr<ByteSink> MemoryFileSystem::open_write(const std::string& given, bool append,
                                                       std::string* err) {
  auto failing = fail_write_after.find(given);
  int64_t fail_after = failing == fail_write_after.end() ? -1 : failing->second;
  if (failing != fail_write_after.end() && fail_after < 0) {
    if (err) *err = reason(EACCES);
    return nullptr;
  }
  if (is_console_name(given)) {
    // Standard output on the disk is written where the shell left it.
    if (!stdout_file.empty())
      return std::make_unique<MemSink>(&files[resolve(stdout_file)], false, fail_after);
    return std::make_unique<MemSink>(&stdout_bytes, false, fail_after);
  }
  const std::string name = resolve(given);
  if (!dos_device_path(name).empty())
    return std::make_unique<MemSink>(&devices[lower(name)], false, fail_after);
  if (devices.count(name)) return std::make_unique<MemSink>(&devices[name], false, fail_after);
  if (dirs.count(name)) {
    if (err) *err = reason(EISDIR);
    return nullptr;
  }
  std::string& f = files[name];
  // The old contents are gone as soon as the file is opened, before any write, unlike with
  // open_replacing. Sources already open keep their own copy.
  if (!append) f.clear();
  return std::make_unique<MemSink>(&f, true, fail_after);
}

std::unique_ptr<ByteSource> MemoryFileSystem::open_regular(const std::string& name,
                                                           std::string* err) {
  if (is_console_name(name) || !dos_device_path(name).empty() || devices.count(name) > 0) {
    if (err) *err = kNotRegularFile;
    return nullptr;
  }
  return open_read(name, err);
}

bool MemoryFileSystem::is_device(const std::string& name) {
  return is_console_name(name) || !dos_device_path(name).empty() || devices.count(name) > 0;
}

FileId MemoryFileSystem::identify(const std::string& given, bool as_output) {
  if (is_console_name(given)) {
    const std::string& file = as_output ? stdout_file : stdin_file;
    return file.empty() ? FileId() : identify(file, false);
  }
  const std::string name = resolve(given);
  auto it = files.find(name);
  if (it == files.end()) return {};
  FileId id;
  id.kind = FileId::Kind::kRegular;
  id.dev = 1;
  // Hashing the resolved name gives two names for one file the same identity: if out.brl links to
  // in.txt, both hash "in.txt". A name without a file got the default identity above.
  id.ino = std::hash<std::string>()(name);
  return id;
}

}  // namespace dosio
