// A text that a program reads from a named pipe, written for as long as the
// test wants: a run of it is still going when the test's key or signal
// comes, however fast the program has become, and it ends only when the
// program stops reading (or the test is over).
#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace e2e {

class EndlessText {
 public:
  // Makes the pipe at path and writes into it, from a thread of its own,
  // once the program opens it.
  explicit EndlessText(const std::string& path);
  ~EndlessText();  // stops writing and closes the pipe: the text then ends
  EndlessText(const EndlessText&) = delete;
  EndlessText& operator=(const EndlessText&) = delete;
  bool made() const { return made_; }  // false when the pipe could not be made

 private:
  void feed(const std::string& path);

  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};

}  // namespace e2e
