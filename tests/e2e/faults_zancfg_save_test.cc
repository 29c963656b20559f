// zancfg's save as a careful editor saves: through symbolic links to the
// file they lead to, over a file with other hard links in place, in place
// in a directory that takes no new file, never over a file without write
// permission, with the file's mode and owner, never half done when killed,
// and asking first before it replaces a file that held no settings.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/test_files.h"
#include "tests/pty/pty_session.h"
#include "tests/pty/run_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::names_in;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::stat_of;
using e2e::TempDir;

const std::string kZancfg = ZANCFG_BINARY;
const std::string kOld = "/p\r\n/pl=40\r\n";

// zancfg with the keys of a script: "s" saves at once.
RunResult zancfg(const TempDir& dir, const std::string& path, const std::string& keys = "s",
                 bool as_user = false) {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.input = keys;
  opt.unprivileged = as_user;
  return e2e::run_program({kZancfg, path}, opt);
}

// What a save of kOld writes: its two settings among the written lines.
bool saved_from_old(const std::string& text) {
  return text.rfind("/p\r\n", 0) == 0 && text.find("/pl=40\r\n") != std::string::npos &&
         text.find("/rpt=4\r\n") != std::string::npos;
}

TEST(ZancfgSave, LinksLeadToTheFileThatIsSaved) {
  TempDir dir;
  fs::create_directory(dir.file("conf"));
  dir.write("conf/real.cfg", kOld);
  ASSERT_EQ(symlink("conf/real.cfg", dir.file("link.cfg").c_str()), 0);
  RunResult r = zancfg(dir, "link.cfg");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(S_ISLNK(stat_of(dir.file("link.cfg")).st_mode)) << "the link was replaced";
  EXPECT_TRUE(saved_from_old(dir.read("conf/real.cfg"))) << dir.read("conf/real.cfg");

  // A link that leads nowhere yet: its file is made where it leads.
  ASSERT_EQ(symlink("conf/later.cfg", dir.file("dangling.cfg").c_str()), 0);
  r = zancfg(dir, "dangling.cfg");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(S_ISLNK(stat_of(dir.file("dangling.cfg")).st_mode));
  EXPECT_NE(dir.read("conf/later.cfg").find("/fn=1\r\n"), std::string::npos);

  // Hard links: the file is written in place and every name sees it.
  dir.write("conf/one.cfg", kOld);
  ASSERT_EQ(link(dir.file("conf/one.cfg").c_str(), dir.file("two.cfg").c_str()), 0);
  const ino_t inode = stat_of(dir.file("two.cfg")).st_ino;
  r = zancfg(dir, "two.cfg");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(saved_from_old(dir.read("conf/one.cfg"))) << dir.read("conf/one.cfg");
  EXPECT_EQ(dir.read("two.cfg"), dir.read("conf/one.cfg"));
  EXPECT_EQ(stat_of(dir.file("two.cfg")).st_ino, inode);

  EXPECT_EQ(names_in(dir.file("conf")),
            (std::vector<std::string>{"later.cfg", "one.cfg", "real.cfg"}));
}

TEST(ZancfgSave, ModeOwnerAndAReadOnlyFile) {
  TempDir dir;
  dir.write("zan.cfg", kOld);
  ASSERT_EQ(chmod(dir.file("zan.cfg").c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(dir.file("zan.cfg").c_str(), 65534, 65534), 0);
  }
  RunResult r = zancfg(dir, "zan.cfg");
  EXPECT_EQ(r.status, 0) << r.err;
  const struct stat st = stat_of(dir.file("zan.cfg"));
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
  }
  EXPECT_TRUE(saved_from_old(dir.read("zan.cfg")));

  // No write permission: the save is refused (even to root), the file
  // stays, and the user leaves without saving.
  dir.write("ro.cfg", kOld);
  ASSERT_EQ(chmod(dir.file("ro.cfg").c_str(), 0444), 0);
  r = zancfg(dir, "ro.cfg", "s xy");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ro.cfg: Permission denied"), std::string::npos) << r.out;
  EXPECT_EQ(dir.read("ro.cfg"), kOld);
  EXPECT_EQ(stat_of(dir.file("ro.cfg")).st_mode & 07777, 0444u);
}

// A directory that takes no new file: the file is written in place.
TEST(ZancfgSave, ReadOnlyDirectoryIsWrittenInPlace) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  fs::create_directory(dir.file("ro"));
  dir.write("ro/zan.cfg", kOld + "/title=a title long enough to be cut short by the save\r\n");
  ASSERT_EQ(chmod(dir.file("ro/zan.cfg").c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir.file("ro").c_str(), 0555), 0);
  const ino_t inode = stat_of(dir.file("ro/zan.cfg")).st_ino;
  RunResult r = zancfg(dir, "ro/zan.cfg", "s", true);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string now = dir.read("ro/zan.cfg");
  EXPECT_TRUE(saved_from_old(now)) << now;
  EXPECT_NE(now.find("/title=a title long enough"), std::string::npos);
  EXPECT_EQ(stat_of(dir.file("ro/zan.cfg")).st_ino, inode);
  EXPECT_EQ(names_in(dir.file("ro")), std::vector<std::string>{"zan.cfg"});
  chmod(dir.file("ro").c_str(), 0755);
}

// Saves killed at random moments: the file is always the old one or the
// new one, and what the killed saves left is removed by the next save.
TEST(ZancfgSave, KilledSavesLeaveOldOrNewAndNoLeftovers) {
  TempDir dir;
  dir.write("zan.cfg", kOld);
  std::mt19937 rng(18);
  int left = 0;
  for (int i = 0; i < 100; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      int keys[2];
      if (pipe(keys) != 0) _exit(126);
      if (write(keys[1], "s", 1) != 1) _exit(126);
      close(keys[1]);
      dup2(keys[0], 0);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl(kZancfg.c_str(), kZancfg.c_str(), "zan.cfg", static_cast<char*>(nullptr));
      _exit(127);
    }
    usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string now = dir.read("zan.cfg");
    EXPECT_TRUE(now == kOld || saved_from_old(now)) << "kill " << i << ": " << now;
    left += static_cast<int>(names_in(dir.path()).size()) - 1;
    // Each kill's own leftover, if any, is removed by the next save.
    EXPECT_LE(names_in(dir.path()).size(), 2u) << "kill " << i;
  }
  RunResult r = zancfg(dir, "zan.cfg");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"zan.cfg"});
  std::cout << "[          ] " << left << " of 100 kills left a new file for the next save\n";
}

// A file from which nothing was recognised is replaced only after the
// user says so.
TEST(ZancfgSave, AskedBeforeReplacingAFileWithNoSettings) {
  TempDir dir;
  const std::string letter = "Dear Sam,\nthank you for the books.\n";
  dir.write("letter.txt", letter);
  ptytest::PtyOptions opt;
  opt.cwd = dir.path();
  {
    ptytest::PtySession s({kZancfg, "letter.txt"}, opt);
    ASSERT_TRUE(s.wait_for_text("M A I N   M E N U")) << s.screen();
    s.send("s");
    ASSERT_TRUE(s.wait_for_text("letter.txt holds no settings: saving replaces all of it."))
        << s.screen();
    ASSERT_TRUE(s.wait_for_text("Press <esc> to keep it, any other key to save:")) << s.screen();
    s.send("\x1b");
    // Each key only once the one before it has been read: a key right
    // behind the Escape would make one sequence with it.
    ASSERT_TRUE(s.wait_until([&] {
      return s.screen().find("Press <esc> to keep it") == std::string::npos;
    })) << s.screen();
    s.send("x");
    ASSERT_TRUE(s.wait_for_text("any other key to exit:")) << s.screen();
    s.send("y");
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
  }
  EXPECT_EQ(dir.read("letter.txt"), letter);
  {
    ptytest::PtySession s({kZancfg, "letter.txt"}, opt);
    ASSERT_TRUE(s.wait_for_text("M A I N   M E N U")) << s.screen();
    s.send("s");
    ASSERT_TRUE(s.wait_for_text("Press <esc> to keep it, any other key to save:")) << s.screen();
    s.send("y");
    EXPECT_EQ(s.wait_exit(), 0) << s.screen();
  }
  EXPECT_NE(dir.read("letter.txt").find("/fn=1\r\n"), std::string::npos);
  // A file of settings is saved without the question.
  dir.write("zan.cfg", kOld);
  RunResult r = zancfg(dir, "zan.cfg");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("holds no settings"), std::string::npos);
}

}  // namespace
