// Both programs on a disk that refuses the bytes, for real: a small tmpfs
// mounted for the test, full or read-only (skipped where the machine does
// not allow mounting).  zan ends with status 6 and the error report; zancfg
// leaves the old file as it was, reports the failure and keeps the
// settings: once the disk takes the file again, the next save writes them.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/pty/pty_session.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::TempDir;
using ptytest::PtyOptions;
using ptytest::PtySession;

const std::string kZan = ZAN_BINARY;
const std::string kZancfg = ZANCFG_BINARY;
const std::string kOld = "/p\r\n/pl=40\r\n/title=old title\r\n";

// A tmpfs of 16 kB on dir/mnt, unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const TempDir& dir) : path_(dir.file("mnt")) {
    if (mkdir(path_.c_str(), 0755) != 0) return;
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=16k") == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  bool read_only(bool ro) {
    return mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | (ro ? MS_RDONLY : 0), "size=16k") ==
           0;
  }

 private:
  std::string path_;
  std::string why_ = "no directory";
  bool mounted_ = false;
};

void write_file(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::string read_file(const std::string& path) {
  std::string s;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return s;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
  return s;
}

// Fills the disk to its last byte.
void fill(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string block(512, 'x');
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
  }
  std::fclose(f);
}

// Grade 1 on in the general options menu, then save, which fails; the
// report stays on the screen until a key.
void change_and_fail_to_save(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text("M A I N   M E N U")) << s.screen();
  s.send("g");
  ASSERT_TRUE(s.wait_for_text("G E N E R A L")) << s.screen();
  s.send("1");
  ASSERT_TRUE(s.wait_for_row(24, "selection?")) << s.screen();
  s.send("2");
  ASSERT_TRUE(s.wait_for_text("grade 1 braille translation current is on")) << s.screen();
  s.send("x");
  ASSERT_TRUE(s.wait_for_text("M A I N   M E N U")) << s.screen();
  s.send("s");
  ASSERT_TRUE(s.wait_for_text("Press any key:")) << s.screen();
}

void save_again(PtySession& s) {
  s.send(" ");
  s.settle(200);
  s.send("s");
  EXPECT_EQ(s.wait_exit(), 0) << s.screen();
  EXPECT_TRUE(s.terminal_restored());
}

TEST(FaultDisk, ZanOutputOnAFullDiskIsStatusSix) {
  TempDir dir;
  SmallDisk disk(dir);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "abcd\n";  // 120 kB of braille
  dir.write("in.txt", text);
  for (const char* mode : {"/o", "/a"}) {
    write_file(disk.file("out.brl"), "precious");
    e2e::RunOptions opt;
    opt.cwd = dir.path();
    opt.no_input = true;
    e2e::RunResult r =
        e2e::run_program({kZan, "in.txt", "mnt/out.brl", "/q", "/1", "/u", mode}, opt);
    EXPECT_EQ(r.status, 6) << mode;
    EXPECT_EQ(r.err, "mnt/out.brl: No space left on device\n") << mode;
    const std::string now = read_file(disk.file("out.brl"));
    if (std::string(mode) == "/o") {
      // The braille the user had stays until a new one is whole.
      EXPECT_EQ(now, "precious");
    } else {
      // Appending writes on the file itself, as far as the disk takes it.
      EXPECT_EQ(now.rfind("precious", 0), 0u);
      EXPECT_GT(now.size(), 8u);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.file("")))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"out.brl"}) << mode << ": the new file was left";
  }
}

// A new output that cannot be written whole is not left half made.
TEST(FaultDisk, ZanNewOutputOnAFullDiskIsNotLeft) {
  TempDir dir;
  SmallDisk disk(dir);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  dir.write("in.txt", std::string(200000, 'a') + "\n");
  e2e::RunOptions opt;
  opt.cwd = dir.path();
  opt.no_input = true;
  e2e::RunResult r = e2e::run_program({kZan, "in.txt", "mnt/new.brl", "/q", "/u"}, opt);
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.err, "mnt/new.brl: No space left on device\n");
  EXPECT_TRUE(std::filesystem::is_empty(disk.file(""))) << "a half-made file was left";
}

TEST(FaultDisk, ZancfgSaveOnAReadOnlyDirectoryKeepsTheOldFileAndTheSettings) {
  TempDir dir;
  SmallDisk disk(dir);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  write_file(disk.file("zan.cfg"), kOld);
  ASSERT_TRUE(disk.read_only(true));
  PtyOptions opt;
  opt.cwd = disk.file("");
  PtySession s({kZancfg, "zan.cfg"}, opt);
  change_and_fail_to_save(s);
  EXPECT_NE(s.screen().find("zan.cfg: Read-only file system"), std::string::npos) << s.screen();
  EXPECT_EQ(read_file(disk.file("zan.cfg")), kOld);
  ASSERT_TRUE(disk.read_only(false));
  save_again(s);
  const std::string now = read_file(disk.file("zan.cfg"));
  EXPECT_EQ(now.rfind("/1\r\n/p\r\n", 0), 0u) << now;
  EXPECT_NE(now.find("/pl=40\r\n"), std::string::npos) << now;
  EXPECT_NE(now.find("/title=old title\r\n"), std::string::npos) << now;
}

TEST(FaultDisk, ZancfgSaveOnAFullDiskKeepsTheOldFileAndTheSettings) {
  TempDir dir;
  SmallDisk disk(dir);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  write_file(disk.file("zan.cfg"), kOld);
  fill(disk.file("filler"));
  PtyOptions opt;
  opt.cwd = disk.file("");
  PtySession s({kZancfg, "zan.cfg"}, opt);
  change_and_fail_to_save(s);
  EXPECT_NE(s.screen().find("zan.cfg: No space left on device"), std::string::npos) << s.screen();
  EXPECT_EQ(read_file(disk.file("zan.cfg")), kOld);
  EXPECT_EQ(unlink(disk.file("filler").c_str()), 0);
  save_again(s);
  const std::string now = read_file(disk.file("zan.cfg"));
  EXPECT_EQ(now.rfind("/1\r\n/p\r\n", 0), 0u) << now;
  // Nothing of the failed save is left beside the file.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(disk.file("")))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"zan.cfg"});
}

}  // namespace
