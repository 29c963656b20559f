#include "dosio/files.h"

#include "dosio/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dosio {

namespace {

std::string lower(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

std::string reason(int e) { return std::strerror(e); }

FileId id_of(const struct stat& st) {
  FileId id;
  id.dev = static_cast<uint64_t>(st.st_dev);
  id.ino = static_cast<uint64_t>(st.st_ino);
  if (S_ISREG(st.st_mode))
    id.kind = FileId::Kind::kRegular;
  else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
    id.kind = FileId::Kind::kFifo;
  else if (S_ISCHR(st.st_mode))
    id.kind = FileId::Kind::kCharDevice;
  else
    id.kind = FileId::Kind::kOther;
  return id;
}

FileId fd_id(int fd) {
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return {};
  return id_of(st);
}

// A file descriptor as a byte source.  Standard input is borrowed, never
// closed: the keyboard or a later reader may still need it.
class FdSource : public ByteSource {
 public:
  FdSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdSource() override {
    if (owned_) ::close(fd_);
  }
  std::ptrdiff_t read(char* buf, std::size_t n, std::string* err) override {
    for (;;) {
      ssize_t got = ::read(fd_, buf, n);
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      if (err) *err = reason(errno);
      return -1;
    }
  }
  int64_t length() const override {
    struct stat st;
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return st.st_size;
  }
  FileId id() const override { return fd_id(fd_); }
  bool borrowed() const override { return !owned_; }

 private:
  int fd_;
  bool owned_;
};

class FdSink : public ByteSink {
 public:
  FdSink(int fd, bool owned) : fd_(fd), owned_(owned) {
    struct stat st;
    regular_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  }
  ~FdSink() override {
    std::string ignored;
    close(&ignored);
  }
  bool write(const char* buf, std::size_t n, std::string* err) override {
    if (fd_ < 0) {
      if (err) *err = reason(EBADF);
      return false;
    }
    while (n > 0) {
      ssize_t put = ::write(fd_, buf, n);
      if (put < 0) {
        if (errno == EINTR) continue;
        if (err) *err = reason(errno);
        return false;
      }
      if (put == 0) {
        if (err) *err = reason(EIO);
        return false;
      }
      buf += put;
      n -= static_cast<std::size_t>(put);
      written_ += put;
    }
    return true;
  }
  bool sync(std::string* err) override {
    // Only a file on disk can be made durable; a printer, a pipe or a
    // terminal has taken the bytes once write() returned.
    if (fd_ < 0 || !regular_) return true;
    if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
      if (err) *err = reason(errno);
      return false;
    }
    return true;
  }
  bool close(std::string* err) override {
    if (fd_ < 0) return true;
    if (regular_) length_at_close_ = length();
    int fd = fd_;
    fd_ = -1;
    if (!owned_) return true;
    if (::close(fd) != 0 && errno != EINTR) {
      if (err) *err = reason(errno);
      return false;
    }
    return true;
  }
  int64_t length() const override {
    if (!regular_) return written_;
    if (fd_ < 0) return length_at_close_;
    struct stat st;
    if (fstat(fd_, &st) != 0) return written_;
    return st.st_size;
  }

 private:
  int fd_;
  bool owned_;
  bool regular_ = false;
  int64_t written_ = 0;
  int64_t length_at_close_ = 0;
};

}  // namespace

bool is_console_name(const std::string& name) { return name == "-" || lower(name) == "con"; }

std::string reported_name(const std::string& name) {
  std::string path = dos_device_path(name);
  return path.empty() ? name : name + " (" + path + ")";
}

std::string dos_device_path(const std::string& name) {
  std::string n = lower(name);
  if (n == "prn") return "/dev/lp0";
  if (n == "aux") return "/dev/ttyS0";
  if (n.size() == 4 && n.compare(0, 3, "lpt") == 0 && n[3] >= '1' && n[3] <= '3')
    return "/dev/lp" + std::string(1, static_cast<char>(n[3] - 1));
  if (n.size() == 4 && n.compare(0, 3, "com") == 0 && n[3] >= '1' && n[3] <= '8')
    return "/dev/ttyS" + std::string(1, static_cast<char>(n[3] - 1));
  return std::string();
}

// ---------------------------------------------------------------- real disk

std::unique_ptr<ByteSource> RealFileSystem::open_read(const std::string& name, std::string* err) {
  if (is_console_name(name)) {
    if (in_closed_) {
      if (err) *err = reason(EBADF);
      return nullptr;
    }
    return std::make_unique<FdSource>(0, false);
  }
  std::string path = dos_device_path(name);
  if (path.empty()) path = name;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (err) *err = reason(errno);
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    if (err) *err = reason(e);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
    ::close(fd);
    if (err) *err = reason(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return nullptr;
  }
  return std::make_unique<FdSource>(fd, true);
}

std::unique_ptr<ByteSource> RealFileSystem::open_regular(const std::string& name,
                                                         std::string* err) {
  auto refuse = [err](const struct stat* st) -> std::unique_ptr<ByteSource> {
    if (err) *err = st != nullptr && S_ISDIR(st->st_mode) ? reason(EISDIR) : kNotRegularFile;
    return nullptr;
  };
  if (is_console_name(name) || !dos_device_path(name).empty()) return refuse(nullptr);
  // Looked at before it is opened, so that a device is not even opened
  // (some act on an open), and again on the descriptor, which is what is
  // read: the name may lead elsewhere by then.
  struct stat st;
  if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refuse(&st);
  // Without waiting: a pipe put there since has no writer to wait for.
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (err) *err = reason(errno);
    return nullptr;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse(&st);
  }
  const int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return std::make_unique<FdSource>(fd, true);
}

std::unique_ptr<ByteSink> RealFileSystem::open_write(const std::string& name, bool append,
                                                     std::string* err) {
  if (is_console_name(name)) {
    if (out_closed_) {
      if (err) *err = reason(EBADF);
      return nullptr;
    }
    return std::make_unique<FdSink>(1, false);
  }
  std::string path = dos_device_path(name);
  struct stat st;
  const bool known = stat(name.c_str(), &st) == 0;
  bool device = !path.empty() || (known && S_ISCHR(st.st_mode));
  // A pipe is written on, never emptied; opening it waits for its reader,
  // as the shell's redirection does.
  if (known && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) append = true;
  if (path.empty()) path = name;
  int fd;
  if (device) {
    // A serial port may wait for a carrier at open; open without waiting,
    // then write normally.
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
      int fl = fcntl(fd, F_GETFL);
      if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    }
  } else {
    fd = ::open(path.c_str(),
                O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : O_TRUNC), 0666);
  }
  if (fd < 0) {
    if (err) *err = reason(errno);
    return nullptr;
  }
  return std::make_unique<FdSink>(fd, true);
}

std::unique_ptr<ByteSink> RealFileSystem::open_replacing(const std::string& name,
                                                         std::string* err) {
  if (is_console_name(name) || !dos_device_path(name).empty()) {
    if (err) *err = kNotRegularFile;
    return nullptr;
  }
  return open_replacement(name, err);
}

bool RealFileSystem::is_device(const std::string& name) {
  if (is_console_name(name) || !dos_device_path(name).empty()) return true;
  // A pipe (/dev/stdout into a pipeline, a named pipe) is no file that could
  // be overwritten, and looking into it to see whether it "exists" would
  // wait for a writer: it is taken like a device.
  struct stat st;
  return stat(name.c_str(), &st) == 0 &&
         (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

FileId RealFileSystem::identify(const std::string& name, bool as_output) {
  if (is_console_name(name))
    return (as_output ? out_closed_ : in_closed_) ? FileId() : fd_id(as_output ? 1 : 0);
  std::string path = dos_device_path(name);
  if (path.empty()) path = name;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return {};
  return id_of(st);
}

}  // namespace dosio
