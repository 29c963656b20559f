// zan's braille file under links, modes and directories that take no new
// file: a file the user had is replaced only by a whole translation, the
// replacement goes where links lead, keeps the file's mode and owner and
// its other hard links, and leaves nothing of its own beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/test_files.h"
#include "tests/pty/endless_text.h"
#include "tests/pty/run_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::EndlessText;
using e2e::names_in;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::stat_of;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;
const std::string kBraille = ",! *n\r\n\r\n";  // "The children", Grade 2

RunResult zan(const TempDir& dir, const std::vector<std::string>& args, bool as_user = false) {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.no_input = true;
  opt.unsetenv = {"ZAN"};
  opt.unprivileged = as_user;
  std::vector<std::string> argv{kZan};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::run_program(argv, opt);
}

TEST(FaultOutput, LinksLeadToTheFileThatIsReplaced) {
  TempDir dir;
  dir.write("in.txt", "The children\n");
  fs::create_directory(dir.file("books"));

  // A symbolic link stays a link; the file it leads to gets the braille.
  dir.write("books/real.brl", "old");
  ASSERT_EQ(symlink("books/real.brl", dir.file("link.brl").c_str()), 0);
  RunResult r = zan(dir, {"in.txt", "link.brl", "/o", "/q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(S_ISLNK(stat_of(dir.file("link.brl")).st_mode)) << "the link was replaced";
  EXPECT_EQ(dir.read("books/real.brl"), kBraille);

  // A link that leads nowhere yet: the file is made where it leads.
  ASSERT_EQ(symlink("books/later.brl", dir.file("dangling.brl").c_str()), 0);
  r = zan(dir, {"in.txt", "dangling.brl", "/o", "/q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(S_ISLNK(stat_of(dir.file("dangling.brl")).st_mode));
  EXPECT_EQ(dir.read("books/later.brl"), kBraille);

  // A file with a second hard link is written in place: both names see
  // the new braille, and the file keeps its inode.
  dir.write("books/first.brl", "old braille of some length");
  ASSERT_EQ(link(dir.file("books/first.brl").c_str(), dir.file("second.brl").c_str()), 0);
  const ino_t inode = stat_of(dir.file("second.brl")).st_ino;
  r = zan(dir, {"in.txt", "second.brl", "/o", "/q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("second.brl"), kBraille);
  EXPECT_EQ(dir.read("books/first.brl"), kBraille);
  EXPECT_EQ(stat_of(dir.file("second.brl")).st_ino, inode);
  EXPECT_EQ(stat_of(dir.file("second.brl")).st_nlink, 2u);

  EXPECT_EQ(names_in(dir.file("books")),
            (std::vector<std::string>{"first.brl", "later.brl", "real.brl"}));
}

TEST(FaultOutput, ModeAndOwnerAreKeptAndAReadOnlyFileIsRefused) {
  TempDir dir;
  dir.write("in.txt", "The children\n");
  dir.write("out.brl", "old");
  ASSERT_EQ(chmod(dir.file("out.brl").c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(dir.file("out.brl").c_str(), 65534, 65534), 0);
  }
  RunResult r = zan(dir, {"in.txt", "out.brl", "/o", "/q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("out.brl"), kBraille);
  const struct stat st = stat_of(dir.file("out.brl"));
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }

  // No write permission: refused, even to root, and left as it is.
  dir.write("ro.brl", "keep me");
  ASSERT_EQ(chmod(dir.file("ro.brl").c_str(), 0444), 0);
  r = zan(dir, {"in.txt", "ro.brl", "/o", "/q"});
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.err, "ro.brl: Permission denied\n");
  EXPECT_EQ(dir.read("ro.brl"), "keep me");
  EXPECT_EQ(stat_of(dir.file("ro.brl")).st_mode & 07777, 0444u);
}

// A directory that may not be written takes no new file: a file in it
// that may be written is written over, in place.
TEST(FaultOutput, ReadOnlyDirectoryIsWrittenInPlace) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  fs::create_directory(dir.file("ro"));
  dir.write("in.txt", "The children\n");
  dir.write("ro/out.brl", "an old braille file longer than the new one");
  ASSERT_EQ(chmod(dir.file("ro/out.brl").c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.file("ro").c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.file("in.txt").c_str(), 0644), 0);
  const ino_t inode = stat_of(dir.file("ro/out.brl")).st_ino;
  // Run as an ordinary user: root may write any directory.
  RunResult r = zan(dir, {"in.txt", "ro/out.brl", "/o", "/q"}, true);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("ro/out.brl"), kBraille);
  EXPECT_EQ(stat_of(dir.file("ro/out.brl")).st_ino, inode);
  EXPECT_EQ(names_in(dir.file("ro")), std::vector<std::string>{"out.brl"});
  chmod(dir.file("ro").c_str(), 0755);
}

// A run killed outright leaves its new file; the next run of the same
// output removes it, and leaves alone what is not its own.
TEST(FaultOutput, LeftoversOfAKilledRunAreRemovedNextTime) {
  TempDir dir;
  // A text without end, so that the run is still at work when it is
  // killed, however fast it is.
  EndlessText text(dir.file("in.txt"));
  ASSERT_TRUE(text.made());
  dir.write("out.brl", "old");
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    execl(kZan.c_str(), kZan.c_str(), "in.txt", "out.brl", "/o", "/q", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until its new file is there, then kill it.
  const std::string leftover = ".out.brl.zansave-" + std::to_string(pid);
  for (int i = 0; i < 4000 && !dir.exists(leftover); ++i) usleep(5000);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(dir.exists(leftover)) << "the run was not caught at work";
  EXPECT_EQ(dir.read("out.brl"), "old");
  // Another program's file of the same form, and one of a process that is
  // still alive, stay.
  dir.write(".out.brl.zansave-1", "alive");
  dir.write(".out.brl.zansave-x", "not ours");
  dir.write("in2.txt", "The children\n");
  RunResult r = zan(dir, {"in2.txt", "out.brl", "/o", "/q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("out.brl"), kBraille);
  EXPECT_FALSE(dir.exists(leftover));
  EXPECT_TRUE(dir.exists(".out.brl.zansave-1"));
  EXPECT_TRUE(dir.exists(".out.brl.zansave-x"));
}

}  // namespace
