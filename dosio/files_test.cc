/*
 * Checks the name mapping, real file access, the program's path and the clock against the running
 * system. The name tests are tables of input and expected result. The file tests share a fixture
 * that makes a new directory under /tmp for each test and removes it afterwards. Most writes go
 * through TextWriter, which holds text back until a flush or close and turns a newline into CR LF,
 * so each newline counts as two bytes in the expected lengths. The replacement test writes to the
 * sink directly, where bytes arrive unchanged.
 */
#include "dosio/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dosio/platform.h"
#include "dosio/textreader.h"
#include "dosio/textwriter.h"

namespace dosio {
namespace {

// The digit drops by one, so "COM8" gives ttyS7. "lpt4", "com9" and "com0" lie just outside the
// ranges 1..3 and 1..8.
TEST(DosDevicePath, MapsDosNamesIgnoringCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"prn", "/dev/lp0"},   {"LPT1", "/dev/lp0"},   {"lpt3", "/dev/lp2"},
      {"Aux", "/dev/ttyS0"}, {"com1", "/dev/ttyS0"}, {"COM8", "/dev/ttyS7"},
      {"lpt4", ""},          {"com9", ""},           {"com0", ""},
      {"con", ""},           {"prn.txt", ""},        {"lpt", ""},
  };
  for (auto [name, path] : cases) EXPECT_EQ(dos_device_path(name), path) << name;
}

TEST(ConsoleNames, ConAndDashAreStandardStreams) {
  const std::pair<const char*, bool> cases[] = {
      {"con", true}, {"CON", true}, {"-", true}, {"./-", false},
      {"--", false}, {"-x", false}, {"", false}, {"con.txt", false},
  };
  for (auto [name, console] : cases) EXPECT_EQ(is_console_name(name), console) << name;
}

TEST(ReportedName, DevicesShowThePathTried) {
  const std::pair<const char*, const char*> cases[] = {
      {"prn", "prn (/dev/lp0)"}, {"COM2", "COM2 (/dev/ttyS1)"}, {"lpt3", "lpt3 (/dev/lp2)"},
      {"out.brl", "out.brl"},    {"/dev/lp0", "/dev/lp0"},      {"con", "con"},
  };
  for (auto [name, shown] : cases) EXPECT_EQ(reported_name(name), shown) << name;
}

class RealFiles : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template must be a writable array.
    char tmpl[] = "/tmp/dosio_test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string path(const char* name) { return dir + "/" + name; }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string dir;
  RealFileSystem fs;
};

TEST_F(RealFiles, OpenReadFailuresGiveTheSystemsReason) {
  std::string err;
  EXPECT_EQ(fs.open_read(path("missing.txt"), &err), nullptr);
  EXPECT_EQ(err, "No such file or directory");
  // Linux lets a directory be opened read-only, so this reason comes from the file type check
  // after the open.
  EXPECT_EQ(fs.open_read(dir, &err), nullptr);
  EXPECT_EQ(err, "Is a directory");
}

TEST_F(RealFiles, WriteTruncateAppendAndLengthOnDisk) {
  std::string err;
  {
    TextWriter w(fs.open_write(path("out.brl"), false, &err));
    w.puts("ab\n");
    EXPECT_EQ(w.length(), 0) << "nothing flushed yet";
    ASSERT_TRUE(w.flush());
    // "ab" and CR LF make 4 bytes.
    EXPECT_EQ(w.length(), 4);
    ASSERT_TRUE(w.close());
    EXPECT_EQ(w.length(), 4);
  }
  {
    TextWriter w(fs.open_write(path("out.brl"), true, &err));
    w.puts("c\n");
    ASSERT_TRUE(w.flush());
    // The 4 bytes already there and the 3 of "c" with CR LF.
    EXPECT_EQ(w.length(), 7) << "length on disk includes what was there";
  }
  EXPECT_EQ(slurp(path("out.brl")), "ab\r\nc\r\n");
  {
    TextWriter w(fs.open_write(path("out.brl"), false, &err));
    // Neither flushed nor closed here: the text must still reach the file when the writer goes out
    // of scope.
    w.puts("z");
  }
  EXPECT_EQ(slurp(path("out.brl")), "z");

  auto src = fs.open_read(path("out.brl"), &err);
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->length(), 1);
}

TEST_F(RealFiles, NewFilesFollowTheUmask) {
  // New files are asked for with 0666, and 0666 without the bits of 027 is 0640. The umask belongs
  // to the whole process, so it is put back before an assertion can leave the test.
  mode_t old = umask(027);
  std::string err;
  fs.open_write(path("new.brl"), false, &err);
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(path("new.brl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(RealFiles, OpenWriteFailureGivesTheReason) {
  std::string err;
  EXPECT_EQ(fs.open_write(dir, false, &err), nullptr);
  EXPECT_EQ(err, "Is a directory");
  EXPECT_EQ(fs.open_write(path("no/such/dir.brl"), false, &err), nullptr);
  EXPECT_EQ(err, "No such file or directory");
}

TEST_F(RealFiles, CharacterDevicesAreDevices) {
  EXPECT_TRUE(fs.is_device("/dev/null"));
  EXPECT_TRUE(fs.is_device("PRN"));
  EXPECT_TRUE(fs.is_device("Con"));
  EXPECT_FALSE(fs.is_device(dir));
  std::string err;
  TextWriter w(fs.open_write("/dev/null", false, &err));
  w.puts("abc\n");
  ASSERT_TRUE(w.flush());
  // The device has no length on disk, so the sink's own count answers: "abc" and CR LF.
  EXPECT_EQ(w.length(), 5) << "a device counts the bytes written";
}

TEST_F(RealFiles, FullDeviceIsAWriteError) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  std::string err;
  // Writes to /dev/full fail with ENOSPC. The text is still buffered after puts(), so the failure
  // shows at the close.
  TextWriter w(fs.open_write("/dev/full", false, &err));
  w.puts("abc\n");
  EXPECT_FALSE(w.close());
  EXPECT_EQ(w.error_text(), "No space left on device");
}

// New contents take the file's place only at a close after every write:
// with its mode, and none of them on a discard.
TEST_F(RealFiles, ReplacementKeepsTheModeAndIsWholeOrNothing) {
  std::string err;
  std::ofstream(path("zan.cfg")) << "/p\n";
  // An unusual mode on purpose: a new file under the common umask 022 would get 0644, so a mode
  // that was not carried over shows.
  ASSERT_EQ(chmod(path("zan.cfg").c_str(), 0604), 0);
  std::unique_ptr<ByteSink> sink = fs.open_replacing(path("zan.cfg"), &err);
  ASSERT_NE(sink, nullptr) << err;
  ASSERT_TRUE(sink->write("/np\n", 4, &err));
  EXPECT_EQ(slurp(path("zan.cfg")), "/p\n") << "replaced before the close";
  ASSERT_TRUE(sink->close(&err)) << err;
  EXPECT_EQ(slurp(path("zan.cfg")), "/np\n");
  struct stat st;
  ASSERT_EQ(stat(path("zan.cfg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);

  sink = fs.open_replacing(path("zan.cfg"), &err);
  ASSERT_NE(sink, nullptr) << err;
  ASSERT_TRUE(sink->write("/q\n", 3, &err));
  sink->discard();
  EXPECT_EQ(slurp(path("zan.cfg")), "/np\n");
  // Only zan.cfg may remain; a temporary file left by the discard would make the count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator{}),
            1)
      << "a new file was left";
}

TEST(Platform, ProgramDirectoryIsThatOfTheExecutable) {
  std::string dir = program_directory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // Holds only while the test executable is named dosio_tests.
  EXPECT_EQ(program_path(), dir + "dosio_tests");
}

TEST(Platform, ClockGivesTheTimeOfDay) {
  SystemClock clock;
  LocalTime now = clock.local_now();
  int32_t secs = clock.time_of_day_seconds();
  EXPECT_GE(secs, 0);
  EXPECT_LT(secs, 86400);
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_NEAR(secs / 3600, now.hour, 1);
}

}  // namespace
}  // namespace dosio
