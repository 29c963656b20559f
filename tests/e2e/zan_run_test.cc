// The real zan binary run to its end without a terminal: exit statuses and
// messages, the files it writes byte for byte, the configuration search,
// scripted keys on standard input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/test_text.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::repeat;

namespace fs = std::filesystem;
using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;

// Runs zan (or another copy of it) in dir with the given keys on standard
// input.  The "ZAN" variable of whoever runs the tests is never seen.
RunResult zan(const TempDir& dir, const std::vector<std::string>& args,
              const std::string& keys = "", std::vector<std::string> env = {},
              const std::string& binary = kZan, bool unprivileged = false) {
  RunOptions opt;
  opt.unprivileged = unprivileged;
  opt.cwd = dir.path();
  opt.input = keys;
  opt.no_input = keys.empty();
  opt.unsetenv = {"ZAN", "XDG_CONFIG_HOME", "HOME"};  // no configuration of the caller's
  opt.setenv = std::move(env);
  std::vector<std::string> argv{binary};
  argv.insert(argv.end(), args.begin(), args.end());
  return e2e::run_program(argv, opt);
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

constexpr char kExistsQuestion[] = "select (o)ver write:  (a)ppend  to:  or (c)ancel   ?";

TEST(ZanRun, UsagePagesWithoutFileNames) {
  TempDir dir;
  const std::string path = fs::canonical(kZan).string();
  // No keys: Escape at the first page.
  RunResult r = zan(dir, {});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out.rfind("\n\nZanmark   version 1.00\n\nprogram compiled ", 0), 0u) << r.out;
  EXPECT_TRUE(
      std::regex_search(r.out, std::regex("program compiled [A-Z][a-z][a-z] [0-9][0-9] [0-9]{4} at "
                                          "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\n")))
      << r.out;
  EXPECT_TRUE(has(r.out, "Usage is: " + path + " <infile> <outfile> [<switches>]\n\n")) << r.out;
  EXPECT_TRUE(has(r.out, "and consist of any of the switches listed on the following screens:\n"));
  EXPECT_TRUE(has(r.out, "Press a key for next page:  "));
  EXPECT_FALSE(has(r.out, "Switches:"));
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no escape sequences when not a terminal";

  // One name is not enough either; a key turns to the next page, where the
  // keys run out.
  r = zan(dir, {"in.txt"}, "a");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.out, "\nSwitches:\n/1     = grade 1 braille translation only\n"));
  EXPECT_TRUE(has(r.out, "/ppn=l = insert print page breaks after /ppl lines\n"));
  EXPECT_TRUE(has(r.out, "Press a key: <escape> to abort "));
  EXPECT_FALSE(has(r.out, "Switches (continued)"));

  r = zan(dir, {}, "ab");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.out, "\n          Switches (continued)\n\n/q     = quiet mode"));
  EXPECT_TRUE(has(r.out, "/w     = wait for a keypress after each page of text is send\n"));
  EXPECT_TRUE(has(r.out, "Press any key for next page:  "));
}

TEST(ZanRun, StartUpFailures) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  fs::create_directory(dir.file("adir"));
  const std::string same =
      "error: input & output file name are identical.\nYou must specify unique file names.\n"
      "\n\n          terminating...\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;  // the whole of standard output, when not empty
    std::string err;  // the whole error output
  } cases[] = {
      // Output that is no screen: the messages are on the error output.
      {{"in.txt", "IN.TXT"}, 3, "", same},
      // Two spellings of one file: translating it into itself would empty it.
      {{"in.txt", "./in.txt"}, 3, "", same},
      {{"missing.txt", "out.brl", "/q"}, 5, "", "missing.txt: No such file or directory\n"},
      {{"adir", "out.brl", "/q"}, 5, "", "adir: Is a directory\n"},
      {{"in.txt", "nodir/out.brl", "/q"}, 6, "", "nodir/out.brl: No such file or directory\n"},
      {{"in.txt", "adir", "/q", "/o"}, 6, "", "adir: Is a directory\n"},
      // A device that refuses the bytes: found when the output is flushed.
      {{"in.txt", "/dev/full", "/q"}, 6, "", "/dev/full: No space left on device\n"},
  };
  for (const auto& c : cases) {
    RunResult r = zan(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.args[1];
    EXPECT_FALSE(dir.exists("out.brl")) << c.args[0] << " " << c.args[1];
  }
  EXPECT_EQ(dir.read("in.txt"), "ab\n");

  // "prn" is the first parallel printer; without one the output cannot be
  // opened, and the report names the device path tried.
  if (!fs::exists("/dev/lp0")) {
    RunResult r = zan(dir, {"in.txt", "PRN", "/q"});
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.err, "PRN (/dev/lp0): No such file or directory\n");
  }
}

// Run as an ordinary user (also when the tests run as root), so that the
// permissions bind.  The program is run from a copy in the test's own
// directory, which that user can reach wherever the build stands.
RunResult zan_as_user(const TempDir& dir, const std::vector<std::string>& args,
                      std::string binary = kZan) {
  fs::permissions(dir.path(), fs::perms::all);
  if (binary == kZan) {
    binary = dir.file("zan");
    if (!fs::exists(binary)) fs::copy_file(kZan, binary);
  }
  return zan(dir, args, "", {}, binary, true);
}

TEST(ZanRun, InputThatCannotBeReadOrOnlyRead) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  chmod(dir.file("in.txt").c_str(), 0444);
  RunResult r = zan_as_user(dir, {"in.txt", "out.brl", "/q", "/1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("out.brl"), "ab\r\n\r\n");

  dir.write("secret.txt", "ab\n");
  chmod(dir.file("secret.txt").c_str(), 0);
  r = zan_as_user(dir, {"secret.txt", "secret.brl", "/q"});
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "secret.txt: Permission denied\n");
  EXPECT_FALSE(dir.exists("secret.brl"));

  // A file that opens but whose reading fails: reported, status 5.
  r = zan(dir, {"/proc/self/mem", "mem.brl", "/q"});
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err, "/proc/self/mem: Input/output error\n");
}

TEST(ZanRun, ExistingOutputQuestion) {
  const struct {
    std::string keys;
    std::vector<std::string> extra;
    int status;
    std::string file;  // the output file afterwards
    int bells;         // bells written (never into output that is no terminal)
    bool asked;
  } cases[] = {
      {"", {}, 9, "old\r\n", 0, true},  // no keys: cancelled, never overwritten
      {"o", {}, 0, "ab\r\n\r\n", 0, true},
      {"A", {}, 0, "old\r\nab\r\n\r\n", 0, true},
      {"c", {}, 9, "old\r\n", 0, true},
      {"\x1b", {}, 9, "old\r\n", 0, true},
      {"xa", {}, 0, "old\r\nab\r\n\r\n", 0, true},  // a wrong key asks again
      {"", {"/o"}, 0, "ab\r\n\r\n", 0, false},
      {"", {"/a"}, 0, "old\r\nab\r\n\r\n", 0, false},
      {"", {"/a", "/o"}, 0, "ab\r\n\r\n", 0, false},
      // The unknown switch takes one key, the question the next.
      {"ko", {"/xyz"}, 0, "ab\r\n\r\n", 0, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("in.txt", "ab\n");
    dir.write("out.brl", "old\r\n");
    std::vector<std::string> args{"in.txt", "out.brl", "/1", "/v"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    RunResult r = zan(dir, args, c.keys);
    const std::string label = "keys '" + c.keys + "'" + (c.extra.empty() ? "" : " " + c.extra[0]);
    EXPECT_EQ(r.status, c.status) << label;
    EXPECT_EQ(dir.read("out.brl"), c.file) << label;
    EXPECT_EQ(static_cast<int>(std::count(r.out.begin(), r.out.end(), '\a')), c.bells) << label;
    EXPECT_EQ(r.err.find('\a'), std::string::npos) << label;
    EXPECT_EQ(has(r.out, "file out.brl exists:"), c.asked) << label;
    EXPECT_EQ(has(r.out, kExistsQuestion), c.asked) << label;
    // A cancelled run stops before the banner.
    EXPECT_EQ(has(r.out, "Zanmark Version 1.00"), c.status == 0) << label;
  }
}

TEST(ZanRun, DevicesAreAppendedToWithoutAQuestion) {
  TempDir dir;
  dir.write("in.txt", "ab\n");
  RunResult r = zan(dir, {"in.txt", "/dev/null", "/1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(has(r.out, kExistsQuestion));
  // A device's length is the bytes written to it.
  EXPECT_TRUE(has(r.out, "output file length is 6\n")) << r.out;

  // A pipe is written on, without a question: /dev/stdout into a pipeline,
  // and a named pipe that someone reads.
  r = zan(dir, {"in.txt", "/dev/stdout", "/1", "/q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ab\r\n\r\n") << "the braille, and no bell byte after it";
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  std::string piped;
  std::thread reader([&] {
    std::ifstream f(dir.file("pipe"), std::ios::binary);
    piped.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  });
  r = zan(dir, {"in.txt", "pipe", "/1", "/q"});
  reader.join();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(piped, "ab\r\n\r\n");

  // Standard input to standard output: quiet, each line in braille; the
  // bell at the end is not written into output that is no terminal.
  RunOptions opt;
  opt.input = "abc\nde fg\n";
  opt.unsetenv = {"ZAN"};
  opt.cwd = dir.path();
  r = e2e::run_program({kZan, "con", "CON", "/1"}, opt);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "abc\r\nde fg\r\n\r\n");

  // Text on standard input and no terminal at all: no keys, yet the run
  // goes through.
  r = e2e::run_program({kZan, "con", dir.file("typed.brl"), "/1"}, opt);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("typed.brl"), "abc\r\nde fg\r\n\r\n");
}

// With standard input closed, the text opened in its place is still read
// as text, never as keys.
TEST(ZanRun, ClosedStandardInput) {
  TempDir dir;
  std::string text, braille;
  for (int i = 0; i < 2000; ++i) {
    text += "ab cd\n";
    braille += "ab cd\r\n";
  }
  dir.write("in.txt", text);
  dir.write("out.brl", "old\r\n");
  RunOptions opt;
  opt.cwd = dir.path();
  opt.closed_input = true;
  opt.unsetenv = {"ZAN"};
  // No keys at all: the question is cancelled.
  RunResult r = e2e::run_program({kZan, "in.txt", "out.brl", "/1", "/q"}, opt);
  EXPECT_EQ(r.status, 9);
  EXPECT_EQ(dir.read("out.brl"), "old\r\n");
  r = e2e::run_program({kZan, "in.txt", "out.brl", "/1", "/q", "/o"}, opt);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out.brl"), braille + "\r\n");
}

struct BytesCase {
  const char* what;
  std::string input;
  std::vector<std::string> switches;
  std::string output;
};

// What reaches the output file, byte for byte.  Grade 1 lower-case letters
// translate to themselves, so these show the reading and the line layout.
TEST(ZanRun, OutputFileBytes) {
  const BytesCase cases[] = {
      {"unformatted, CR LF in and out", "ab cd\r\nef\n", {"/u"}, "ab cd\r\nef\r\n\r\n"},
      {"no final line feed: no final empty line", "ab cd\r\nef", {"/u"}, "ab cd\r\nef\r\n"},
      {"an empty file is one empty line", "", {"/u"}, "\r\n"},
      {"Ctrl-Z ends the text", std::string("ab\x1a") + "cd\n", {"/u"}, "ab\r\n"},
      {"a long line is read in two",
       std::string(10000, 'a') + "\n",
       {"/u"},
       std::string(8190, 'a') + "\r\n" + std::string(1810, 'a') + "\r\n\r\n"},
      {"an 8190-character last line still gets its empty line",
       std::string(8190, 'a'),
       {"/u"},
       std::string(8190, 'a') + "\r\n\r\n"},
      {"zero bytes are dropped, not the rest of their line",
       std::string("ab\0cd ef\nxy\n", 12),
       {"/u"},
       "abcd ef\r\nxy\r\n\r\n"},
      {"zero bytes in carriage-return mode",
       std::string("ab\0cd\r", 6),
       {"/u", "/rtn"},
       "abcd\r\n\r\n"},
      {"carriage-return lines", "ab\rcd\r", {"/u", "/rtn"}, "ab\r\ncd\r\n\r\n"},
      {"a line feed in carriage-return mode is text",
       "ab\r\ncd",
       {"/u", "/rtn"},
       "ab\r\n\r\ncd\r\n"},
      {"reflow: the last piece waits for the next line",
       "aaa bbb ccc ddd eee\n",
       {"/rm=11"},
       "aaa bbb\r\nccc ddd\r\neee \r\n\r\n"},
      {"a pending piece at the end keeps its blank",
       "aaa bbb ccc ddd eee",
       {"/rm=11"},
       "aaa bbb\r\nccc ddd\r\neee "},
      {"a width of 0 breaks as a width of 1", "ab\n", {"/rm=0"}, "a\r\nb\r\n\r\n"},
      {"a negative width breaks as a width of 1", "ab\n", {"/rm=-5"}, "a\r\nb\r\n\r\n"},
      // Each "1A" becomes five cells; what passes 16383 cells is dropped, and
      // the 8190 characters leave the line feed to make an empty line.
      {"a translation longer than the line buffer",
       repeat("1A", 4095) + "\nab\n",
       {"/u"},
       repeat("#a;,A", 3277).substr(0, 16383) + "\r\n\r\nab\r\n\r\n"},
      {"left margin and blank-line limit",
       "ab\n\n\n\n\ncd\n",
       {"/lm=2", "/mb=1"},
       "  ab\r\n\r\n  cd\r\n\r\n"},
      {"~t stops after its line", "ab\n~tcd\nef\n", {"/u", "/te"}, "ab\r\ncd\r\n"},
      {"pages end with a form feed", "ab\ncd\nef\n", {"/p", "/pl=2"}, "ab\r\ncd\r\n\fef\r\n\r\n\f"},
  };
  for (const BytesCase& c : cases) {
    TempDir dir;
    dir.write("in.txt", c.input);
    std::vector<std::string> args{"in.txt", "out.brl", "/q", "/1"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    RunResult r = zan(dir, args);
    EXPECT_EQ(r.status, c.input.find("~t") != std::string::npos ? 10 : 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(dir.read("out.brl"), c.output) << c.what;
  }
}

TEST(ZanRun, BinaryBytesDoNotStopTheRun) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 256; ++i)
    if (i != 26) bytes.push_back(static_cast<char>(i));
  dir.write("in.bin", bytes + "\n\nab\n");
  for (const char* mode : {"/u", "/f"}) {
    RunResult r = zan(dir, {"in.bin", "out.brl", "/q", "/o", "/1", mode});
    EXPECT_EQ(r.status, 0) << mode;
    EXPECT_EQ(r.err,
              "zan: 129 bytes from 127 up were copied into the braille unread, the first on line 2;"
              " name the text's encoding with /enc=latin1 or /enc=cp437\n")
        << mode;
    const std::string out = dir.read("out.brl");
    // The text after the binary line still comes through.
    EXPECT_TRUE(has(out, "\r\nab\r\n")) << mode;
  }
}

TEST(ZanRun, TitleTooLong) {
  TempDir dir;
  dir.write("in.txt", "ab\ncd\nef\n");
  dir.write("out.brl", "old\r\n");
  const std::vector<std::string> args{"in.txt", "out.brl", "/1",     "/o",
                                      "/p",     "/pl=3",   "/rm=15", "/title=abcdefghijklmnopq"};
  // Escape (no keys): cancelled, and the old output is still there.
  RunResult r = zan(dir, args);
  EXPECT_EQ(r.status, 9);
  EXPECT_EQ(r.err,
            "Error: title line too long: Press <esc> to abort,\n"
            "any other key to continue with truncated title line.  ");
  EXPECT_FALSE(has(r.out, "title line too long"));
  EXPECT_EQ(dir.read("out.brl"), "old\r\n");

  // Any other key: the title is cut to the width less 4 cells.
  r = zan(dir, args, "k");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out.brl"),
            "ab\r\ncd\r\nef\r\n  abcdefghij\r\n\f\r\n\r\n\r\n  abcdefghij\r\n\f");
}

TEST(ZanRun, KeysDuringTheRun) {
  TempDir dir;
  dir.write("in.txt", "ab\ncd\nef\ngh\n");
  // "p" pauses; the next key goes on.
  RunResult r = zan(dir, {"in.txt", "p.brl", "/1"}, "pq");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out,
                  "User pause: current print line = 1\nCharacters translated = 0\n"
                  "Press a key to continue: "))
      << r.out;

  // Escape first: no line is translated, the statistics still follow.
  r = zan(dir, {"in.txt", "esc.brl", "/1", "/p"}, "\x1b");
  EXPECT_EQ(r.status, 7);
  EXPECT_TRUE(has(r.out,
                  "\n\nThank you for using this program\n\n0 pages generated\n"
                  "word count = 0\noutput file length is 0\n"))
      << r.out;
  EXPECT_FALSE(has(r.out, "translation time"));
  EXPECT_EQ(dir.read("esc.brl"), "");

  // Keys that are neither do not hide an Escape behind them: the run stops
  // at once, and the other keys stay waiting for the next question.
  r = zan(dir, {"in.txt", "nowait.brl", "/1"}, "x \x1b[A\x1b");
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(dir.read("nowait.brl"), "");
  // Nor a pause key: "p" behind "x" pauses, the pause takes the "x".
  r = zan(dir, {"in.txt", "xp.brl", "/1"}, "xpk");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out, "User pause: current print line = 1\n")) << r.out;
  EXPECT_EQ(dir.read("xp.brl"), "ab\r\ncd\r\nef\r\ngh\r\n\r\n");
}

TEST(ZanRun, ClosingStatistics) {
  TempDir dir;
  dir.write("in.txt", "ab\ncd\nef\n");
  dir.write("old.brl", "xyz\r\n");
  // The pages written are counted, whatever number the first one bears;
  // an appended file's length is its whole length on disk.
  RunResult r = zan(dir, {"in.txt", "old.brl", "/1", "/p", "/pl=2", "/fn=5", "/a"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out,
                  "\n\nThank you for using this program\n\n2 pages generated\n"
                  "word count = 3\noutput file length is 21\n"))
      << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("translation time: 00:00:0[0-9]\n"))) << r.out;
  EXPECT_EQ(dir.read("old.brl").size(), 21u);

  // Quiet: nothing at all here, where the one bell would be a stray byte in
  // a file; "/bs" silences it on a terminal too.
  r = zan(dir, {"in.txt", "q.brl", "/q"});
  EXPECT_EQ(r.out, "");
  r = zan(dir, {"in.txt", "bs.brl", "/q", "/bs"});
  EXPECT_EQ(r.out, "");
}

// A copy of zan in a directory of its own, with zan.cfg beside it, and the
// three ways of naming a configuration file.  Each file sets its own left
// margin, which shows in the output.
TEST(ZanRun, ConfigurationSearchOrder) {
  TempDir dir;
  fs::create_directory(dir.file("bin"));
  const std::string copy = dir.file("bin/zan");
  fs::copy_file(kZan, copy);
  dir.write("bin/zan.cfg", "/lm=1\r\n");
  dir.write("env.cfg", "/lm=2\n");
  dir.write("at.cfg", "/lm=3\n");
  dir.write("in.txt", "ab\n");
  const std::string env = "ZAN=" + dir.file("env.cfg");
  const std::string missing_env = "ZAN=" + dir.file("none.cfg");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int margin;
    std::string err;  // the error report, and the warning after it
  } cases[] = {
      {{}, {}, 1, ""},
      {{}, {env}, 2, ""},
      // A "ZAN" that names nothing: reported, and zan.cfg is not read.
      {{},
       {missing_env},
       0,
       dir.file("none.cfg") + ": No such file or directory\n"
                              "Error: environment configurationfile not loaded\n\n"},
      {{"@at.cfg"}, {env}, 3, ""},
      {{"@none.cfg"},
       {env},
       2,
       "none.cfg: No such file or directory\n"
       "configuration file not loaded:\n"},
      // Only the first "@" argument is tried.
      {{"@none.cfg", "@at.cfg"},
       {},
       1,
       "none.cfg: No such file or directory\n"
       "configuration file not loaded:\n"},
      // The command line comes after the file.
      {{"@at.cfg", "/lm=4"}, {}, 4, ""},
      {{"/lm=4"}, {env}, 4, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"in.txt", "out.brl", "/1", "/o", "/q"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = zan(dir, args, "", c.env, copy);
    const std::string label =
        (c.args.empty() ? "" : c.args[0]) + (c.env.empty() ? "" : " " + c.env[0]);
    EXPECT_EQ(r.status, 0) << label;
    EXPECT_EQ(dir.read("out.brl"),
              std::string(static_cast<std::size_t>(c.margin), ' ') + "ab\r\n\r\n")
        << label;
    EXPECT_EQ(r.err, c.err) << label;
    EXPECT_EQ(r.out, "") << label;
  }

  // Called through a link elsewhere, zan still reads the file beside itself.
  fs::create_directory(dir.file("elsewhere"));
  fs::create_symlink(copy, dir.file("elsewhere/zan"));
  dir.write("elsewhere/zan.cfg", "/lm=5\n");
  RunResult r =
      zan(dir, {"in.txt", "out.brl", "/1", "/o", "/q"}, "", {}, dir.file("elsewhere/zan"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out.brl"), " ab\r\n\r\n");
}

TEST(ZanRun, ExceptionsFileBesideTheProgram) {
  TempDir dir;
  fs::create_directory(dir.file("bin"));
  const std::string copy = dir.file("bin/zan");
  fs::copy_file(kZan, copy);
  dir.write("bin/zan.xpt", "fox=xyz\n");
  // Installed beside the program, the file is usually not the user's to
  // write; it is read all the same.
  chmod(dir.file("bin/zan.xpt").c_str(), 0444);
  dir.write("in.txt", "fox\n");
  RunResult r = zan_as_user(dir, {"in.txt", "out.brl", "/q"}, copy);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out.brl"), "xyz\r\n\r\n");
}

}  // namespace
