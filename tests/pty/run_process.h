// Runs a program to its end without a terminal, for end-to-end tests of the
// real binaries: standard input from given bytes (or nothing at all),
// standard output and the error output kept apart, the exit status.
#pragma once
#include <string>
#include <vector>

namespace e2e {

struct RunOptions {
  std::string cwd;                    // empty: the current directory
  std::vector<std::string> setenv;    // NAME=value entries to set
  std::vector<std::string> unsetenv;  // names to remove
  std::string input;                  // the bytes of standard input
  bool no_input = false;              // standard input is /dev/null
  bool closed_input = false;          // standard input is closed
  int timeout_ms = 20000;             // the child is killed after this
  // When the tests run as root, the child runs as the user "nobody"
  // (65534), so that file permissions bind it as they bind a user.
  bool unprivileged = false;
};

struct RunResult {
  int status = -1;  // exit status; 128 + signal; -1 when killed on timeout
  std::string out;  // standard output
  std::string err;  // error output
};

// The child runs in a session of its own, so it has no controlling
// terminal and can never wait on the terminal of whoever runs the tests.
RunResult run_program(const std::vector<std::string>& argv, const RunOptions& opt = {});

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;  // empty when missing
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace e2e
