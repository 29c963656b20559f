#include "tests/pty/endless_text.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace e2e {

EndlessText::EndlessText(const std::string& path) {
  made_ = mkfifo(path.c_str(), 0600) == 0;
  if (made_) writer_ = std::thread([this, path] { feed(path); });
}

EndlessText::~EndlessText() {
  stop_ = true;
  if (writer_.joinable()) writer_.join();
}

void EndlessText::feed(const std::string& path) {
  // A reader gone makes the write fail with EPIPE; the signal it raises as
  // well stays blocked in this thread alone.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  int fd = -1;
  while (!stop_ && fd < 0) {
    fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) poll(nullptr, 0, 10);  // no reader yet
  }
  std::string block;
  while (block.size() < 65536) block += "The children of Israel\n";
  std::size_t at = 0;
  while (!stop_ && fd >= 0) {
    const ssize_t n = write(fd, block.data() + at, block.size() - at);
    if (n > 0) {
      at = (at + static_cast<std::size_t>(n)) % block.size();
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 50);  // the pipe is full: the program is busy or waiting
    } else if (!(n < 0 && errno == EINTR)) {
      break;  // the program has closed its text
    }
  }
  if (fd >= 0) close(fd);
}

}  // namespace e2e
