// Both programs with their start-up files replaced by things that never
// end or never open: a pipe with no writer, a link to /dev/zero, a
// directory.  Neither may wait: zan passes such a file over with the error
// report and translates with what is left; zancfg refuses to edit it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/pty/run_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;
const std::string kZancfg = ZANCFG_BINARY;

// A hang shows as the child killed at the timeout (status -1).
RunResult run(const TempDir& dir, const std::vector<std::string>& argv,
              const std::vector<std::string>& env = {}) {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.no_input = true;
  opt.unsetenv = {"ZAN", "XDG_CONFIG_HOME", "HOME"};
  opt.setenv = env;
  opt.timeout_ms = 10000;
  return e2e::run_program(argv, opt);
}

enum class Kind { kFifo, kZeroLink, kDirectory };

// Puts a thing of that kind at path.
void make(const std::string& path, Kind kind) {
  switch (kind) {
    case Kind::kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path; break;
    case Kind::kZeroLink: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path; break;
    case Kind::kDirectory: ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path; break;
  }
}

const char* reason(Kind kind) {
  return kind == Kind::kDirectory ? "Is a directory" : "Not a regular file";
}

TEST(FaultStartup, DefaultFilesThatAreNoFilesArePassedOver) {
  const Kind kinds[] = {Kind::kFifo, Kind::kZeroLink, Kind::kDirectory};
  for (const char* file : {"zan.cfg", "zan.xpt"}) {
    for (Kind kind : kinds) {
      TempDir dir;
      fs::create_directory(dir.file("bin"));
      const std::string zan = dir.file("bin/zan");
      fs::copy_file(kZan, zan);
      dir.write("in.txt", "the children\n");
      RunResult want = run(dir, {zan, "in.txt", "want.brl", "/o", "/q"});
      ASSERT_EQ(want.status, 0) << want.err;
      make(dir.file(std::string("bin/") + file), kind);
      RunResult r = run(dir, {zan, "in.txt", "out.brl", "/o", "/q"});
      const std::string what = std::string(file) + " as " + reason(kind);
      EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
      EXPECT_EQ(dir.read("out.brl"), dir.read("want.brl")) << what;
      // A directory is passed over in silence, as a file that cannot be
      // read is; a pipe or a device is named.
      const std::string told = kind == Kind::kDirectory ? ""
                                                        : dir.file(std::string("bin/") + file) +
                                                              ": " + reason(kind) + "\n";
      EXPECT_EQ(r.err, told) << what;
    }
  }
}

TEST(FaultStartup, ConfigurationNamedByTheVariableMustBeAFile) {
  TempDir dir;
  dir.write("in.txt", "the children\n");
  RunResult want = run(dir, {kZan, "in.txt", "want.brl", "/o", "/q"});
  ASSERT_EQ(want.status, 0);
  make(dir.file("fifo.cfg"), Kind::kFifo);
  struct Case {
    std::string value;
    std::string reported;
  };
  const Case cases[] = {
      {dir.file("fifo.cfg"), dir.file("fifo.cfg") + ": Not a regular file\n"},
      {"/dev/zero", "/dev/zero: Not a regular file\n"},
      {dir.path(), dir.path() + ": Is a directory\n"},
  };
  for (const Case& c : cases) {
    RunResult r = run(dir, {kZan, "in.txt", "out.brl", "/o", "/q"}, {"ZAN=" + c.value});
    EXPECT_EQ(r.status, 0) << c.value << "\n" << r.err;
    EXPECT_EQ(r.err.rfind(c.reported, 0), 0u) << c.value << ": " << r.err;
    EXPECT_NE((r.out + r.err).find("Error: environment configurationfile not loaded"),
              std::string::npos)
        << c.value;
    EXPECT_EQ(dir.read("out.brl"), dir.read("want.brl")) << c.value;
  }
}

// "@" names what the user asked for: a pipe through standard input or a
// process substitution is read, a pipe under any other name is not.
TEST(FaultStartup, AtArgumentMayNameADeviceButNotAStrayPipe) {
  TempDir dir;
  dir.write("in.txt", "the children\n");
  RunResult want = run(dir, {kZan, "in.txt", "want.brl", "/o", "/q", "/u", "/lm=3"});
  ASSERT_EQ(want.status, 0);
  const char* through_device[] = {
      "printf '/u\\n/lm=3\\n' | \"$1\" in.txt out.brl /o /q @con",
      "printf '/u\\n/lm=3\\n' | \"$1\" in.txt out.brl /o /q @/dev/stdin",
  };
  for (const char* line : through_device) {
    RunOptions opt;
    opt.cwd = dir.path();
    opt.no_input = true;
    opt.unsetenv = {"ZAN"};
    opt.timeout_ms = 10000;
    RunResult r = e2e::run_program({"/bin/sh", "-c", line, "sh", kZan}, opt);
    EXPECT_EQ(r.status, 0) << line << "\n" << r.err;
    EXPECT_EQ(r.err, "") << line;
    EXPECT_EQ(dir.read("out.brl"), dir.read("want.brl")) << line;
  }
  make(dir.file("fifo.cfg"), Kind::kFifo);
  RunResult r = run(dir, {kZan, "in.txt", "out.brl", "/o", "/q", "@fifo.cfg"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.rfind("fifo.cfg: Not a regular file\n", 0), 0u) << r.err;
  EXPECT_NE((r.out + r.err).find("configuration file not loaded:"), std::string::npos);
}

TEST(FaultStartup, ZancfgEditsOnlyAFileOrANewName) {
  TempDir dir;
  make(dir.file("fifo.cfg"), Kind::kFifo);
  make(dir.file("zero.cfg"), Kind::kZeroLink);
  make(dir.file("dir.cfg"), Kind::kDirectory);
  struct Case {
    std::string path;
    std::string reported;
  };
  const Case cases[] = {
      {"fifo.cfg", "fifo.cfg: Not a regular file\n"},
      {"zero.cfg", "zero.cfg: Not a regular file\n"},
      {"/dev/zero", "/dev/zero: Not a regular file\n"},
      {"dir.cfg", "dir.cfg: Is a directory\n"},
  };
  for (const Case& c : cases) {
    RunResult r = run(dir, {kZancfg, c.path});
    EXPECT_EQ(r.status, 1) << c.path << "\n" << r.err;
    EXPECT_EQ(r.err, c.reported) << c.path;
    EXPECT_EQ(r.out, "") << c.path << ": nothing but the report";
  }
  struct stat st;
  ASSERT_EQ(lstat(dir.file("zero.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
  // A new name is still created, empty, as before.
  RunResult fresh = run(dir, {kZancfg, "new.cfg"});
  EXPECT_NE(fresh.status, -1) << "zancfg waited on a new name";
  EXPECT_TRUE(dir.exists("new.cfg"));
}

}  // namespace
