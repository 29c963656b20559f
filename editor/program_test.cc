/*
 * Runs runzancfg whole, from its words to its exit status, on memory files and a memory console. A
 * test sets up the files and keys it needs, calls run, then compares the status, the error text
 * and the file left behind. A counter in the console factory shows whether a console was made at
 * all.
 */
#include "editor/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/memory_console.h"
#include "testing/memory_files.h"

namespace zancfg {
namespace {

struct ProgramTest : ::testing::Test {
  dosio::MemoryFileSystem fs;
  con::MemoryConsole c;
  int consoles_made = 0;
  std::string errout;

  int run(const std::vector<std::string>& args) {
    return runzancfg(
        args, fs,
        [&]() -> con::Console& {
          ++consoles_made;
          return c;
        },
        &errout);
  }
};

TEST_F(ProgramTest, NoArgumentIsAUsageLine) {
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(errout, "usage: zancfg <cfgfile>\n");
  EXPECT_EQ(consoles_made, 0);
}

TEST_F(ProgramTest, FileThatCannotBeOpenedOrCreated) {
  // A directory under that name makes the load fail.
  fs.dirs.insert("cfgdir");
  EXPECT_EQ(run({"cfgdir"}), 1);
  EXPECT_EQ(errout, "cfgdir: Is a directory\n");
  EXPECT_EQ(consoles_made, 0) << "nothing else is shown";
}

TEST_F(ProgramTest, NormalEndsAreStatusZero) {
  const struct {
    const char* keys;
    const char* file_after;
  } cases[] = {
      // Exit without saving: a new file stays empty.
      {"xy", ""},
      // Save at once: the starting values.
      {"S",
       "/fn=1\r\n/rm=30\r\n/lm=0\r\n/pl=25\r\n/ms=1\r\n/ts=2\r\n/mb=2\r\n/s\r\n/tsz=5\r\n"
       "/is=4\r\n/ppl=54\r\n/rpt=4\r\n"},
  };
  for (const auto& t : cases) {
    // The files, keys and error text are shared by the cases, so the leftovers of the last one go
    // first.
    fs.files.clear();
    c.keys.clear();
    errout.clear();
    c.type(t.keys);
    EXPECT_EQ(run({"new.cfg", "ignored"}), 0) << t.keys;
    EXPECT_EQ(fs.files.at("new.cfg"), t.file_after);
    EXPECT_EQ(errout, "");
  }
}

TEST_F(ProgramTest, KeysRunningOutEndWithoutSaving) {
  fs.files["zan.cfg"] = "/Q\r\n/junk\r\n";
  // The "x" only goes back to the main menu, where the keys end.
  c.type("gq1x");  // the change is made, but the user never leaves
  EXPECT_EQ(run({"zan.cfg"}), 1);
  EXPECT_EQ(fs.files.at("zan.cfg"), "/Q\r\n/junk\r\n");
  EXPECT_EQ(errout, "zancfg: the keys ran out before the end; zan.cfg was not saved\n");
}

TEST_F(ProgramTest, SettingsComeFromTheFile) {
  fs.files["zan.cfg"] = "/P\r\n/pl=40\r\n/title=Big Book\r\n";
  c.type("s");
  EXPECT_EQ(run({"zan.cfg"}), 0);
  // Upper-case switches are read as well, and the title comes back in lower case.
  EXPECT_EQ(fs.files.at("zan.cfg"),
            "/p\r\n/fn=1\r\n/rm=30\r\n/lm=0\r\n/pl=40\r\n/title=big book\r\n/ms=1\r\n/ts=2\r\n"
            "/mb=2\r\n/s\r\n/tsz=5\r\n/is=4\r\n/ppl=54\r\n/rpt=4\r\n");
}

}  // namespace
}  // namespace zancfg
