// SIGTERM and SIGHUP sent to the real programs in the middle of a run and
// at a key wait, and a reader of zan's braille that stops reading: the
// terminal comes back as it was, braille sent to a device or a pipe ends at
// a line end, a braille file is left as it was before the run, nothing
// claims the run finished, and the exit says which signal ended the
// program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/test_text.h"
#include "tests/pty/pty_session.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::repeat;

using e2e::TempDir;
using ptytest::PtyOptions;
using ptytest::PtySession;

const std::string kZan = ZAN_BINARY;
const std::string kZancfg = ZANCFG_BINARY;

PtyOptions in_dir(const TempDir& dir) {
  PtyOptions opt;
  opt.cwd = dir.path();
  return opt;
}

// Reads what is in the pipe now, waiting at most ms for the first byte.
// False at its end (the writer closed it).
bool read_some(int fd, std::string* into, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return true;
  char buf[65536];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n == 0) return false;
  if (n > 0) into->append(buf, static_cast<std::size_t>(n));
  return true;
}

const std::string kLine = "abcd\n";  // Grade 1, unformatted: one line each
const std::string kBraille = "abcd\r\n";

TEST(FaultSignals, DuringARunTheOutputEndsAtALineAndIsClosed) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TempDir dir;
    dir.write("in.txt", repeat(kLine, 1000000));
    // The braille goes into a pipe that this test reads, and stops reading:
    // zan is then held in the middle of its text, as a slow printer would
    // hold it.
    ASSERT_EQ(mkfifo(dir.file("out.brl").c_str(), 0600), 0);
    const int fifo = open(dir.file("out.brl").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifo, 0);
    PtySession s({kZan, "in.txt", "out.brl", "/o", "/1", "/u"}, in_dir(dir));
    std::string out;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (out.size() < 200000 && std::chrono::steady_clock::now() < give_up) {
      read_some(fifo, &out, 50);
      s.settle(0);
    }
    ASSERT_GE(out.size(), 200000u) << s.screen();
    s.settle(200);  // the pipe fills and zan waits on it
    ASSERT_TRUE(s.raw_mode()) << "signal " << sig;
    s.signal(sig);
    while (std::chrono::steady_clock::now() < give_up && read_some(fifo, &out, 50)) s.settle(0);
    close(fifo);
    EXPECT_EQ(s.wait_exit(), 128 + sig) << "signal " << sig;
    EXPECT_TRUE(s.terminal_restored()) << "signal " << sig;
    EXPECT_LT(out.size(), 1000000u * kBraille.size()) << "signal " << sig << ": not stopped";
    EXPECT_EQ(out.size() % kBraille.size(), 0u) << "signal " << sig << ": cut inside a line";
    EXPECT_TRUE(out == repeat(kBraille, out.size() / kBraille.size()))
        << "signal " << sig << ": other bytes than whole lines";
    // The run stopped in order, and does not say it is done.
    s.settle(100);
    EXPECT_EQ(s.raw().find("Thank you for using this program"), std::string::npos)
        << "signal " << sig << "\n"
        << s.screen();
    EXPECT_EQ(s.raw().find("100%"), std::string::npos) << "signal " << sig << "\n" << s.screen();
  }
}

TEST(FaultSignals, AtThePageWaitTheOldBrailleIsKept) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TempDir dir;
    dir.write("in.txt", "ab cd ef gh\n");  // a word a line, two lines a page
    dir.write("out.brl", "precious");
    PtySession s({kZan, "in.txt", "out.brl", "/o", "/1", "/rm=3", "/p", "/pl=2", "/w"},
                 in_dir(dir));
    ASSERT_TRUE(s.wait_for_row(25, "Page wait: press a key to resume")) << s.screen();
    EXPECT_TRUE(s.raw_mode());
    s.signal(sig);
    EXPECT_EQ(s.wait_exit(), 128 + sig) << "signal " << sig;
    EXPECT_TRUE(s.terminal_restored()) << "signal " << sig;
    EXPECT_EQ(dir.read("out.brl"), "precious") << "signal " << sig;
    EXPECT_EQ(s.raw().find("Thank you for using this program"), std::string::npos) << s.screen();
    // Nothing of the new braille is left beside it.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << "signal " << sig << ": a new file was left";
  }
}

TEST(FaultSignals, ZancfgAtAKeyWaitLeavesTheFileAlone) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TempDir dir;
    dir.write("zan.cfg", "/p\r\n/pl=40\r\n");
    PtySession s({kZancfg, "zan.cfg"}, in_dir(dir));
    ASSERT_TRUE(s.wait_for_text("M A I N   M E N U")) << s.screen();
    s.send("g");
    ASSERT_TRUE(s.wait_for_text("G E N E R A L")) << s.screen();
    s.send("1");
    ASSERT_TRUE(s.wait_for_row(24, "selection?")) << s.screen();
    s.send("2");  // grade 1 on, in memory only
    ASSERT_TRUE(s.wait_for_text("grade 1 braille translation current is on")) << s.screen();
    s.signal(sig);
    EXPECT_EQ(s.wait_exit(), 128 + sig) << "signal " << sig;
    EXPECT_TRUE(s.terminal_restored()) << "signal " << sig;
    EXPECT_EQ(dir.read("zan.cfg"), "/p\r\n/pl=40\r\n") << "signal " << sig;
    EXPECT_NE(s.raw().find("zancfg: ended by a signal; zan.cfg was not saved"), std::string::npos)
        << "signal " << sig << ": " << s.raw();
  }
}

// zan writing its braille to standard output ("con") into a pipe whose
// reader stops after a few bytes.
TEST(FaultSignals, BrokenPipeOnStandardOutputIsAQuietEnd) {
  TempDir dir;
  dir.write("in.txt", repeat(kLine, 200000));
  int out[2], err[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    signal(SIGPIPE, SIG_DFL);  // as a shell leaves it
    execl(kZan.c_str(), kZan.c_str(), "in.txt", "con", "/q", "/bs", "/1", "/u",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  std::string got;
  while (got.size() < 100 && read_some(out[0], &got, 5000)) {
  }
  close(out[0]);  // the reader has seen enough
  std::string errtext;
  while (read_some(err[0], &errtext, 20000)) {
  }
  close(err[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(got.substr(0, 12), "abcd\r\nabcd\r\n");
  EXPECT_EQ(errtext, "") << "no error report for a reader that went away";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
      << "status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace
