// The real zan binary with its text, its output or its configuration
// reaching it through standard input or standard output: every way one
// open file can come to the run twice.  The text must come out whole
// however it arrives, with or without the helpers that translate ahead,
// and a file the run would read while writing it is refused before a byte
// of it changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/test_text.h"
#include "tests/pty/run_process.h"

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::TempDir;

const std::string kZan = ZAN_BINARY;
const std::string kSameNames =
    "error: input & output file name are identical.\n"
    "You must specify unique file names.\n"
    "\n\n          terminating...\n";

// Runs a shell line in dir with $1 standing for zan, so that the test can
// redirect standard input and output as a user does.
RunResult shell(const TempDir& dir, const std::string& line, const std::string& input = "") {
  RunOptions opt;
  opt.cwd = dir.path();
  opt.unsetenv = {"ZAN"};
  opt.timeout_ms = 120000;
  if (input.empty())
    opt.no_input = true;
  else
    opt.input = input;
  return e2e::run_program({"/bin/sh", "-c", line, "sh", kZan}, opt);
}

// A text of several megabytes whose lines differ, with quotations open
// across lines, numbers and capitals, so that a line lost or taken twice
// shows in the braille.
std::string book() {
  const char* words[] = {"the", "Lord",   "said", "unto",  "children", "of",        "Israel",
                         "and", "mother", "with", "don't", "it's",     "knowledge", "people"};
  std::string text;
  for (int i = 0; text.size() < 4u * 1024 * 1024; ++i) {
    text += "Verse " + std::to_string(i) + ":";
    for (int k = 0; k < 4 + i % 11; ++k) text += std::string(" ") + words[(i * 5 + k * 3) % 14];
    if (i % 17 == 3) text += " \"opens";
    if (i % 17 == 9) text += " closes.\"";
    text += "\n";
  }
  return text;
}

bool have_taskset() { return access("/usr/bin/taskset", X_OK) == 0; }

TEST(FaultStdin, TextThroughStandardInputComesOutWhole) {
  TempDir dir;
  dir.write("book.txt", book());
  RunResult named = shell(dir, "\"$1\" book.txt named.brl /o /q");
  ASSERT_EQ(named.status, 0) << named.err;
  const std::string want = dir.read("named.brl");
  ASSERT_GT(want.size(), 2u * 1024 * 1024);

  struct Case {
    const char* what;
    const char* line;
  };
  std::vector<Case> cases = {
      {"con from a file", "\"$1\" con out.brl /o /q < book.txt"},
      {"/dev/stdin from a file", "\"$1\" /dev/stdin out.brl /o /q < book.txt"},
      {"/proc/self/fd/0 from a file", "\"$1\" /proc/self/fd/0 out.brl /o /q < book.txt"},
      {"con from a pipe", "cat book.txt | \"$1\" con out.brl /o /q"},
      {"/dev/stdin from a pipe", "cat book.txt | \"$1\" /dev/stdin out.brl /o /q"},
      {"named, standard input the same file", "\"$1\" book.txt out.brl /o /q < book.txt"},
  };
  if (have_taskset()) {
    // One processor: no helpers at all.
    cases.push_back({"named, no helpers", "taskset -c 0 \"$1\" book.txt out.brl /o /q"});
    cases.push_back(
        {"con from a file, no helpers", "taskset -c 0 \"$1\" con out.brl /o /q < book.txt"});
  }
  for (const Case& c : cases) {
    RunResult r = shell(dir, c.line);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
    const std::string got = dir.read("out.brl");
    EXPECT_EQ(got.size(), want.size()) << c.what;
    EXPECT_TRUE(got == want) << c.what << ": the braille differs from the named file's";
  }
}

TEST(FaultStdin, InputThatIsTheOutputIsRefusedUntouched) {
  const std::string text = "precious words\nof the user\n";
  struct Case {
    const char* what;
    const char* line;
    bool output_is_stdout;  // the refusal's own text goes to standard output
  };
  const Case cases[] = {
      {"con over the file it reads", "\"$1\" con x.txt /o < x.txt", false},
      {"con appended to the file it reads", "\"$1\" con x.txt /a < x.txt", false},
      {"the file appended to con", "\"$1\" x.txt con >> x.txt", true},
      {"con to con, one file", "\"$1\" con con < x.txt >> x.txt", true},
      {"/dev/stdout the file", "\"$1\" x.txt /dev/stdout >> x.txt", true},
      {"through a symbolic link", "ln -s x.txt link.txt; \"$1\" x.txt link.txt /o", false},
      {"through a hard link", "ln x.txt hard.txt; \"$1\" hard.txt x.txt /o", false},
      {"/dev/stdin over the file", "\"$1\" /dev/stdin x.txt /o < x.txt", false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("x.txt", text);
    RunResult r = shell(dir, c.line);
    EXPECT_EQ(r.status, 3) << c.what << "\n" << r.err;
    const std::string now = dir.read("x.txt");
    if (c.output_is_stdout && now != text) {
      // A console that writes its texts to standard output has put the
      // refusal there; nothing else may have reached the file.
      EXPECT_EQ(now, text + kSameNames) << c.what;
    } else {
      EXPECT_EQ(now, text) << c.what;
      // With no screen, the message is on the error output.
      EXPECT_NE(r.err.find("error: input & output file name are identical."), std::string::npos)
          << c.what;
    }
  }
}

// Standard input as the input and as the configuration at once: the
// configuration would take the text.  It is not read, the run says so,
// and the text is translated whole.
TEST(FaultStdin, ConfigurationFromTheTextsOwnStreamIsNotRead) {
  TempDir dir;
  const std::string text = "/p\nthe children of Israel\n";
  dir.write("in.txt", text);
  RunResult want = shell(dir, "\"$1\" in.txt want.brl /o /q");
  ASSERT_EQ(want.status, 0);
  struct Case {
    const char* line;
    const char* reported;
  };
  const Case cases[] = {
      {"\"$1\" con out.brl /o /q @con < in.txt", "con: input file is configuration file\n"},
      {"cat in.txt | \"$1\" con out.brl /o /q @con", "con: input file is configuration file\n"},
      {"cat in.txt | \"$1\" /dev/stdin out.brl /o /q @con",
       "con: input file is configuration file\n"},
      {"cat in.txt | \"$1\" con out.brl /o /q @/dev/stdin",
       "/dev/stdin: input file is configuration file\n"},
      // The variable names a file on disk or nothing.
      {"cat in.txt | ZAN=/dev/stdin \"$1\" con out.brl /o /q", "/dev/stdin: Not a regular file\n"},
  };
  for (const Case& c : cases) {
    RunResult r = shell(dir, c.line);
    EXPECT_EQ(r.status, 0) << c.line << "\n" << r.err;
    EXPECT_EQ(dir.read("out.brl"), dir.read("want.brl")) << c.line;
    // The report, then (on the error output or the screen) what the run
    // does about it.
    EXPECT_EQ(r.err.rfind(c.reported, 0), 0u) << c.line << ": " << r.err;
  }
  // A configuration on standard input for a text named on the command
  // line is the ordinary case and is read.
  RunResult r = shell(dir, "printf '/u\\n' | \"$1\" in.txt out.brl /o /q @con");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  RunResult u = shell(dir, "\"$1\" in.txt want.brl /o /q /u");
  ASSERT_EQ(u.status, 0);
  EXPECT_EQ(dir.read("out.brl"), dir.read("want.brl"));
}

}  // namespace

// A standard stream that was closed is not there to be read or written:
// the run fails as for a file that does not open, instead of taking
// /dev/null in its place and reporting success.
TEST(FaultStdin, ClosedStandardStreamIsAFailureNotNullDevice) {
  TempDir dir;
  dir.write("in.txt", "the children\n");
  struct Case {
    const char* line;
    int status;
    const char* reported;
  };
  const Case cases[] = {
      {"\"$1\" in.txt con /q >&-", 6, "con: Bad file descriptor\n"},
      {"\"$1\" in.txt - /q >&-", 6, "-: Bad file descriptor\n"},
      {"\"$1\" con out.brl /o /q <&-", 5, "con: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    RunResult r = shell(dir, c.line);
    EXPECT_EQ(r.status, c.status) << c.line << "\n" << r.err;
    EXPECT_EQ(r.err, c.reported) << c.line;
  }
  EXPECT_FALSE(dir.exists("out.brl")) << "a failed input must not create the output";
}
