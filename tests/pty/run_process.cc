/*
 * Forks a child whose standard descriptors lead to an input file and two pipes, then gathers both
 * streams in one poll loop, so a child that fills one pipe is never stuck while the other is read.
 * The loop runs until both pipes reach end of file or the deadline passes; after it the child is
 * reaped and its wait status turned into one number. The input file is written before the fork and
 * unlinked after the reaping. The scratch directory for tests is separate and shares no state with
 * the runs.
 */
#include "tests/pty/run_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

std::string make_temp_dir() {
  // A writable array, because mkdtemp puts the chosen name in place of the X's.
  char tmpl[] = "/tmp/zan_e2e.XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  return tmpl;
}

// Standard input as a file of its own, so the child reads it at its pace.
std::string input_file(const std::string& bytes) {
  char tmpl[] = "/tmp/zan_e2e_in.XXXXXX";
  int fd = mkstemp(tmpl);
  if (fd < 0) throw std::runtime_error(std::string("mkstemp: ") + std::strerror(errno));
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  close(fd);
  return tmpl;
}

}  // namespace

RunResult run_program(const std::vector<std::string>& argv, const RunOptions& opt) {
  const std::string in_path = opt.no_input ? "/dev/null" : input_file(opt.input);
  int out_pipe[2], err_pipe[2];
  // Close-on-exec drops the pipe ends at execv; the copies dup2 makes on 1 and 2 lack the flag and
  // stay open.
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    // Opened before the change of user: mkstemp makes the file readable by its owner alone.
    int in = open(in_path.c_str(), O_RDONLY);
    if (in < 0) _exit(126);
    dup2(in, 0);
    close(in);
    if (opt.closed_input) close(0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // Groups go first, since after setuid the child may no longer change them.
    if (opt.unprivileged && geteuid() == 0) {
      constexpr unsigned kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    }
    if (!opt.cwd.empty() && chdir(opt.cwd.c_str()) != 0) _exit(126);
    for (const std::string& name : opt.unsetenv) unsetenv(name.c_str());
    // Set after the removals, so a name in both lists ends up set. The split is at the first '=':
    // "A=b=c" gives A the value "b=c".
    for (const std::string& e : opt.setenv) {
      std::size_t eq = e.find('=');
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    // An ignored signal stays ignored across execv, so the default is put back.
    signal(SIGPIPE, SIG_DFL);
    execv(args[0], args.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);

  RunResult r;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(opt.timeout_ms);
  bool killed = false;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&r.out, &r.err};
  int open_count = 2;
  while (open_count > 0) {
    // Recomputed on each pass, so steady output does not push the deadline back.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
    int n = poll(fds, 2, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[65536];
      ssize_t got = read(fds[i].fd, buf, sizeof buf);
      if (got > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips a negative descriptor, so a finished stream no longer wakes the loop.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  for (pollfd& f : fds)
    if (f.fd >= 0) close(f.fd);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  if (!opt.no_input) unlink(in_path.c_str());
  // Tested first: the SIGKILL sent at the deadline would otherwise show as 128 + 9 = 137.
  if (killed)
    r.status = -1;
  else if (WIFEXITED(st))
    r.status = WEXITSTATUS(st);
  else if (WIFSIGNALED(st))
    r.status = 128 + WTERMSIG(st);
  return r;
}

TempDir::TempDir() : path_(make_temp_dir()) {}

TempDir::~TempDir() {
  std::error_code ec;
  // Make everything removable again, whatever a test did to it.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Done before increment steps into the entry, so a directory left with mode 000 can be opened
    // by then.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream f(file(name), std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream f(file(name), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace e2e
