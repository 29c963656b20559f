/*
 * Answers from the Linux system: local time, the executable's path, the environment and the state
 * of descriptors 0 to 2.
 */
#include "dosio/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <ctime>

namespace dosio {

int32_t SystemClock::time_of_day_seconds() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

LocalTime SystemClock::local_now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_hour, tm.tm_min, tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

std::string program_path() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return std::string();
    // readlink cuts a long path without saying so. A count equal to the buffer, 256 of 256, may be
    // a cut path, so the buffer doubles and the call is repeated.
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string program_directory() {
  std::string path = program_path();
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

std::optional<std::string> get_env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

StandardStreams open_standard_streams() {
  StandardStreams was;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    (fd == 0 ? was.in_closed : fd == 1 ? was.out_closed : was.err_closed) = true;
    // open() returns the lowest free descriptor, so going upward from 0 it normally lands on fd
    // itself; dup2 covers any other result.
    int got = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (got >= 0 && got != fd) {
      dup2(got, fd);
      close(got);
    }
  }
  return was;
}

}  // namespace dosio
