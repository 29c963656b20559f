// The real zan binary and where it finds and puts files: the default
// configuration and exceptions files in the user's and the system's
// directories, "-" for the standard streams, devices that cannot be opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/test_text.h"
#include "tests/pty/run_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;

// zan run in dir with nothing of the caller's environment that picks a
// configuration; env adds what the case sets.
RunResult zan(const TempDir& dir, const std::string& binary, const std::vector<std::string>& args,
              std::vector<std::string> env = {}, const std::string& input = "") {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.unsetenv = {"ZAN", "XDG_CONFIG_HOME", "HOME"};
  opt.setenv = std::move(env);
  opt.input = input;
  opt.no_input = input.empty();
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::run_program(argv, opt);
}

// A copy of zan in dir/bin, a user's configuration directory under
// XDG_CONFIG_HOME and another under HOME's default; each zan.cfg sets its
// own left margin and each zan.xpt its own braille for "fox".
TEST(ZanFiles, UserDirectoriesAfterTheProgramsOwn) {
  TempDir dir;
  for (const char* d :
       {"bin", "xdg", "xdg/zanmark", "home", "home/.config", "home/.config/zanmark"})
    fs::create_directory(dir.file(d));
  const std::string copy = dir.file("bin/zan");
  fs::copy_file(kZan, copy);
  dir.write("in.txt", "fox\n");
  const std::string xdg = "XDG_CONFIG_HOME=" + dir.file("xdg");
  const std::string home = "HOME=" + dir.file("home");
  const bool system_files =
      fs::exists("/etc/zanmark/zan.cfg") || fs::exists("/etc/zanmark/zan.xpt");

  const struct {
    std::vector<std::string> files;  // written, in this order, before the run
    std::vector<std::string> env;
    std::string braille;
  } cases[] = {
      {{"xdg/zanmark/zan.cfg", "xdg/zanmark/zan.xpt"}, {xdg, home}, "  xdg\r\n\r\n"},
      // Without XDG_CONFIG_HOME, ~/.config is the user's directory.
      {{"home/.config/zanmark/zan.cfg", "home/.config/zanmark/zan.xpt"}, {home}, "   home\r\n\r\n"},
      // XDG_CONFIG_HOME set: ~/.config is not looked at.
      {{}, {xdg, home}, "  xdg\r\n\r\n"},
      // A file beside the program wins over the user's, each file on its own.
      {{"bin/zan.cfg"}, {xdg, home}, " xdg\r\n\r\n"},
      {{"bin/zan.xpt"}, {xdg, home}, " bin\r\n\r\n"},
      // "ZAN" set to nothing names no file: the default files are read,
      // and nothing is said.
      {{}, {xdg, home, "ZAN="}, " bin\r\n\r\n"},
  };
  auto contents = [](const std::string& name) {
    const std::string where = name.substr(0, name.find('/'));
    if (name.ends_with("zan.cfg"))
      return std::string(where == "bin" ? "/lm=1\n" : where == "xdg" ? "/lm=2\n" : "/lm=3\n");
    return "fox=" + where + "\n";
  };
  for (const auto& c : cases) {
    for (const std::string& f : c.files) dir.write(f, contents(f));
    RunResult r = zan(dir, copy, {"in.txt", "out.brl", "/q", "/o"}, c.env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.read("out.brl"), c.braille) << (c.files.empty() ? "" : c.files[0]);
  }

  // "ZAN" naming a missing file: none of the default files is read.
  RunResult r =
      zan(dir, copy, {"in.txt", "out.brl", "/q", "/o"}, {xdg, "ZAN=" + dir.file("none.cfg")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out.brl"), "bin\r\n\r\n") << "the exceptions file is still read";
  EXPECT_EQ(r.err, dir.file("none.cfg") +
                       ": No such file or directory\n"
                       "Error: environment configurationfile not loaded\n\n");

  if (!system_files) {
    // No home and no file beside the program: nothing but the built-in
    // settings.
    fs::remove(dir.file("bin/zan.cfg"));
    fs::remove(dir.file("bin/zan.xpt"));
    r = zan(dir, copy, {"in.txt", "out.brl", "/q", "/o"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("out.brl"), "fox\r\n\r\n");
  }
}

TEST(ZanFiles, DashIsTheStandardStreams) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  dir.write("-", "cd\n");
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string file;  // what out.brl, or the file named "-", holds afterwards
  } cases[] = {
      // Standard input to standard output, quiet, as "con" to "con".
      // (No bell byte: standard output is no terminal.)
      {{"-", "-"}, "xy\n", 0, "xy\r\n\r\n", ""},
      {{"-", "con"}, "xy\n", 0, "xy\r\n\r\n", ""},
      {{"in.txt", "-", "/q"}, "", 0, "ab\r\n\r\n", ""},
      {{"-", "out.brl"}, "xy\n", 0, "", "xy\r\n\r\n"},
      // A file named "-" is reached by its path.
      {{"./-", "out.brl", "/q", "/o"}, "", 0, "", "cd\r\n\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("/1");
    RunResult r = zan(dir, kZan, args, {}, c.input);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1] << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
    if (!c.file.empty()) {
      EXPECT_EQ(dir.read("out.brl"), c.file) << c.args[0] << " " << c.args[1];
    }
    fs::remove(dir.file("out.brl"));
  }

  // Written to as "./-", the file is a file: it is there already, so the
  // run asks (no keys: cancelled), and it keeps its bytes.
  RunResult r = zan(dir, kZan, {"in.txt", "./-", "/1"});
  EXPECT_EQ(r.status, 9);
  EXPECT_EQ(dir.read("-"), "cd\n");
  r = zan(dir, kZan, {"in.txt", "./-", "/1", "/o", "/q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("-"), "ab\r\n\r\n");
  // "./-" twice is one file named twice.
  r = zan(dir, kZan, {"./-", "./-", "/q"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(dir.read("-"), "ab\r\n\r\n");
}

// zancfg reads and replaces a file on disk: the names of the standard
// streams are refused, and a file called "-" is edited by its path.
TEST(ZanFiles, ZancfgTakesDashAsAFileOnlyByItsPath) {
  TempDir dir;
  for (const char* name : {"-", "con"}) {
    RunOptions opt;
    opt.cwd = dir.path();
    opt.input = "s";
    RunResult r = e2e::run_program({ZANCFG_BINARY, name}, opt);
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, std::string(name) + ": Not a regular file\n");
  }
  EXPECT_FALSE(dir.exists("-"));
  RunOptions opt;
  opt.cwd = dir.path();
  opt.input = "s";
  RunResult r = e2e::run_program({ZANCFG_BINARY, "./-"}, opt);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("-").substr(0, 7), "/fn=1\r\n");
}

// A long text redirected into standard input is one stream, read once and
// in order: the braille equals that of the same text named as a file.
TEST(ZanFiles, LongTextOnStandardInput) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 12000; ++i)
    text += "Line " + std::to_string(i) + " of a text long enough for the helpers to start.\n";
  dir.write("long.txt", text);
  RunResult r = zan(dir, kZan, {"long.txt", "file.brl", "/q", "/bs"});
  ASSERT_EQ(r.status, 0) << r.err;
  RunOptions opt;
  opt.cwd = dir.path();
  opt.unsetenv = {"ZAN", "XDG_CONFIG_HOME", "HOME"};
  opt.no_input = true;
  for (const char* name : {"-", "con"}) {
    r = e2e::run_program(
        {"/bin/sh", "-c", "exec \"$0\" " + std::string(name) + " stdin.brl /q /bs /o < long.txt",
         kZan},
        opt);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("stdin.brl"), dir.read("file.brl")) << name;
  }
}

// A DOS device that cannot be opened is reported with the Linux path that
// was tried.
TEST(ZanFiles, DeviceThatCannotBeOpened) {
  if (fs::exists("/dev/lp0")) GTEST_SKIP() << "this machine has /dev/lp0";
  TempDir dir;
  dir.write("in.txt", "ab\n");
  RunResult r = zan(dir, kZan, {"in.txt", "prn", "/q"});
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.err, "prn (/dev/lp0): No such file or directory\n");
  r = zan(dir, kZan, {"PRN", "out.brl", "/q"});
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "PRN (/dev/lp0): No such file or directory\n");
}

}  // namespace
