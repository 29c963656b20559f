#include "tests/pty/pty_session.h"

#include <string>

namespace ptytest {

// First cut so that the tests link; the pseudo-terminal follows.
struct PtySession::Impl {
  std::string raw;
};

PtySession::PtySession(const std::vector<std::string>&, PtyOptions) : impl_(new Impl) {}
PtySession::~PtySession() { delete impl_; }
void PtySession::send(const std::string&) {}
bool PtySession::wait_for_text(const std::string&, int) { return false; }
bool PtySession::wait_for_row(int, const std::string&, int) { return false; }
void PtySession::settle(int) {}
std::string PtySession::row(int) { return std::string(); }
std::string PtySession::screen() { return std::string(); }
int PtySession::cursor_x() { return 0; }
int PtySession::cursor_y() { return 0; }
int PtySession::bells() { return 0; }
int PtySession::wait_exit(int) { return -1; }
bool PtySession::terminal_restored() { return false; }
const std::string& PtySession::raw() const { return impl_->raw; }

}  // namespace ptytest
