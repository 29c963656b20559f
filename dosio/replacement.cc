#include "dosio/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dosio {

namespace {

std::string reason(int e) { return std::strerror(e); }

constexpr char kMarker[] = ".zansave-";
// A replacement's bytes are handed to the disk every so many as they are
// written, so that the wait for the disk before the rename is only for
// the last of them.
constexpr int64_t kWriteBackStep = 1 << 20;

// The new file's name, for the signal handlers: a handler may only read
// what is already in place, so the name lives in a fixed buffer and is
// marked ready once written.
struct PendingFile {
  char path[PATH_MAX + 1] = {};
  volatile sig_atomic_t set = 0;
};
PendingFile g_pending;

void register_pending(const std::string& path) {
  g_pending.set = 0;
  if (path.size() > PATH_MAX) return;
  std::memcpy(g_pending.path, path.c_str(), path.size() + 1);
  g_pending.set = 1;
}

void clear_pending() { g_pending.set = 0; }

std::string dir_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".<base>.zansave-": the base cut so that the whole name, with a process
// number and a count, fits in a directory entry.
std::string leftover_prefix(const std::string& base) {
  const std::size_t room = NAME_MAX - 1 - (sizeof kMarker - 1) - 24;
  return "." + base.substr(0, room) + kMarker;
}

// Removes new files that an earlier replacement of this file left behind
// when its program was killed outright: ours, regular, and made by a
// process that is no more.
void remove_leftovers(const std::string& dir, const std::string& base) {
  const std::string prefix = leftover_prefix(base);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  const int dfd = dirfd(d);
  while (dirent* e = readdir(d)) {
    const char* name = e->d_name;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
    const char* digits = name + prefix.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || pid <= 0 || pid == getpid()) continue;
    if (*end == '-') {
      const char* count = end + 1;
      std::strtol(count, &end, 10);
      if (end == count) continue;
    }
    if (*end != '\0') continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
    unlinkat(dfd, name, 0);
  }
  closedir(d);
}

// Room for n bytes in the file on fd, taken before any of its bytes are
// changed; false (with errno) when the disk cannot give it.
bool reserve(int fd, off_t n) {
  if (n == 0) return true;
  const int e = posix_fallocate(fd, 0, n);
  if (e == 0 || e == EOPNOTSUPP || e == EINVAL || e == ENOSYS) return true;
  errno = e;
  return false;
}

bool write_all_at(int fd, const char* buf, std::size_t n, off_t at) {
  while (n > 0) {
    const ssize_t put = pwrite(fd, buf, n, at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    buf += put;
    n -= static_cast<std::size_t>(put);
    at += put;
  }
  return true;
}

bool reads_back(int fd, const std::string& want) {
  std::string got(want.size(), '\0');
  std::size_t have = 0;
  while (have < got.size()) {
    const ssize_t r = pread(fd, got.data() + have, got.size() - have, static_cast<off_t>(have));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    have += static_cast<std::size_t>(r);
  }
  char extra;
  return pread(fd, &extra, 1, static_cast<off_t>(want.size())) == 0 && got == want;
}

// New contents in a new file beside the old one, renamed over it at close.
class NewFileSink : public ByteSink {
 public:
  NewFileSink(int fd, std::string tmp, std::string target, bool had_old, const struct stat& old)
      : fd_(fd), tmp_(std::move(tmp)), target_(std::move(target)), had_old_(had_old), old_(old) {
    register_pending(tmp_);
  }
  ~NewFileSink() override { discard(); }

  bool write(const char* buf, std::size_t n, std::string* err) override {
    if (fd_ < 0 || !err_.empty()) {
      if (err) *err = err_.empty() ? reason(EBADF) : err_;
      return false;
    }
    while (n > 0) {
      const ssize_t put = ::write(fd_, buf, n);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        err_ = reason(put == 0 ? EIO : errno);
        if (err) *err = err_;
        return false;
      }
      buf += put;
      n -= static_cast<std::size_t>(put);
      written_ += put;
    }
    if (had_old_ && written_ - queued_ >= kWriteBackStep) {
      // Only a start: close() still waits for every byte.  Where the file
      // system cannot do this, close() does it all, as before.
      sync_file_range(fd_, queued_, written_ - queued_, SYNC_FILE_RANGE_WRITE);
      queued_ = written_;
    }
    return true;
  }
  // Made durable at close in any case, before the rename: see close().
  bool sync(std::string*) override { return true; }

  bool close(std::string* err) override {
    if (fd_ < 0) {
      if (!err_.empty() && err) *err = err_;
      return err_.empty() && committed_;
    }
    if (err_.empty() && had_old_) {
      // The owner first (it may clear the set-id bits), then the mode, on
      // the descriptor: a name could by now lead to some other file.
      if (fchown(fd_, old_.st_uid, old_.st_gid) != 0) {
        // Not ours to give away: the group alone, where we belong to it.
        if (fchown(fd_, static_cast<uid_t>(-1), old_.st_gid) != 0) {
        }
      }
      if (fchmod(fd_, old_.st_mode & 07777) != 0) err_ = reason(errno);
      // Something is being replaced: the new bytes must be on the disk
      // before the name is, or a crash could leave neither.
      if (err_.empty() && fsync(fd_) != 0 && errno != EINVAL) err_ = reason(errno);
    }
    length_ = written_;
    if (::close(fd_) != 0 && errno != EINTR && err_.empty()) err_ = reason(errno);
    fd_ = -1;
    if (err_.empty() && rename(tmp_.c_str(), target_.c_str()) != 0) err_ = reason(errno);
    if (!err_.empty()) {
      unlink(tmp_.c_str());
      clear_pending();
      if (err) *err = err_;
      return false;
    }
    clear_pending();
    committed_ = true;
    const int dfd = ::open(dir_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      fsync(dfd);
      ::close(dfd);
    }
    return true;
  }

  void discard() override {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    unlink(tmp_.c_str());
    clear_pending();
  }

  int64_t length() const override { return fd_ < 0 ? length_ : written_; }

 private:
  int fd_;
  std::string tmp_;
  std::string target_;
  bool had_old_;
  struct stat old_;
  std::string err_;
  int64_t written_ = 0;
  int64_t queued_ = 0;
  int64_t length_ = 0;
  bool committed_ = false;
};

// New contents written over the old file itself, all at once at close.
class InPlaceSink : public ByteSink {
 public:
  explicit InPlaceSink(int fd) : fd_(fd) {}
  ~InPlaceSink() override { discard(); }

  bool write(const char* buf, std::size_t n, std::string*) override {
    bytes_.append(buf, n);
    return true;
  }
  bool sync(std::string*) override { return true; }
  bool close(std::string* err) override {
    if (fd_ < 0) return done_;
    std::string why;
    const off_t n = static_cast<off_t>(bytes_.size());
    if (!reserve(fd_, n) || !write_all_at(fd_, bytes_.data(), bytes_.size(), 0) ||
        ftruncate(fd_, n) != 0 || (fsync(fd_) != 0 && errno != EINVAL)) {
      why = reason(errno);
    } else if (!reads_back(fd_, bytes_)) {
      why = reason(EIO);
    }
    ::close(fd_);
    fd_ = -1;
    if (!why.empty()) {
      if (err) *err = why;
      return false;
    }
    done_ = true;
    return true;
  }
  void discard() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int64_t length() const override { return static_cast<int64_t>(bytes_.size()); }

 private:
  int fd_;
  std::string bytes_;
  bool done_ = false;
};

// Why this file may not be written, or 0.  A file without any write
// permission is taken as meant to stay as it is, by root too.
int write_denied(const std::string& path, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return EACCES;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

std::unique_ptr<ByteSink> in_place(const std::string& target, std::string* err) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) {
    if (err) *err = reason(errno);
    return nullptr;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (err) *err = "Not a regular file";
    return nullptr;
  }
  return std::make_unique<InPlaceSink>(fd);
}

}  // namespace

std::string resolve_links(const std::string& name) {
  std::string path = name;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string text(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), text.data(), text.size());
    if (n <= 0) return path;
    text.resize(static_cast<std::size_t>(n));
    path = text[0] == '/' ? text : dir_of(path) + "/" + text;
  }
  return path;
}

std::unique_ptr<ByteSink> open_replacement(const std::string& name, std::string* err) {
  const std::string target = resolve_links(name);
  struct stat old {};
  const bool had_old = lstat(target.c_str(), &old) == 0;
  if (!had_old && errno != ENOENT) {
    if (err) *err = reason(errno);
    return nullptr;
  }
  if (had_old && !S_ISREG(old.st_mode)) {
    if (err) *err = S_ISDIR(old.st_mode) ? reason(EISDIR) : "Not a regular file";
    return nullptr;
  }
  if (const int denied = had_old ? write_denied(target, old) : 0; denied != 0) {
    if (err) *err = reason(denied);
    return nullptr;
  }
  const std::string dir = dir_of(target);
  const std::string base = base_of(target);
  remove_leftovers(dir, base);
  // Other names of this file would keep the old contents if a new file
  // took this name's place: the file itself is written.
  if (had_old && old.st_nlink > 1) return in_place(target, err);

  const std::string stem = dir + "/" + leftover_prefix(base) + std::to_string(getpid());
  for (int i = 0; i < 100; ++i) {
    const std::string tmp = i == 0 ? stem : stem + "-" + std::to_string(i);
    // Private until it is complete; it gets the old file's mode at close.
    const int fd =
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW,
               had_old ? 0600 : 0666);
    if (fd >= 0) return std::make_unique<NewFileSink>(fd, tmp, target, had_old, old);
    if (errno == EEXIST) continue;
    // A directory that takes no new file: the old file is written over,
    // when there is one to write.
    if (had_old && (errno == EACCES || errno == EPERM)) return in_place(target, err);
    if (err) *err = reason(errno);
    return nullptr;
  }
  if (err) *err = reason(EEXIST);
  return nullptr;
}

void remove_replacement_at_signal() {
  if (g_pending.set) unlink(g_pending.path);
}

}  // namespace dosio
