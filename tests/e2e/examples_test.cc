// The examples of the documentation, run through the real zan: each
// examples/<name>.txt, translated with the switches of <name>.switches, must
// give <name>.brl byte for byte.  And the sample configuration in docs/ must
// be exactly what zancfg writes.
//
// zan reads zan.cfg and zan.xpt from its own directory, so each run uses a
// copy of the program in a fresh directory (with the example's <name>.xpt
// there as zan.xpt, if it has one), with ZAN unset and no keys, translating
// the text under its own name in the current directory, as
// examples/regenerate does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZAN_SOURCE_DIR;

std::string readfile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writefile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A directory of its own for one run, removed afterwards.
class Scratch {
 public:
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "zan-examples-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
  }
  ~Scratch() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// Runs the program in cwd with the arguments, standard input from `keys`
// (a file), standard output and error into `screen`, ZAN unset.  Returns
// the exit status, or -1 when it did not exit normally.
int run(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
        const fs::path& keys, const fs::path& screen) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(120);
    if (!freopen(keys.c_str(), "r", stdin)) _exit(121);
    if (!freopen(screen.c_str(), "w", stdout)) _exit(122);
    dup2(fileno(stdout), fileno(stderr));
    unsetenv("ZAN");
    std::vector<char*> argv;
    std::string name = program.filename().string();
    argv.push_back(name.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where two byte strings first differ, as "line N: expected ... got ...".
std::string firstdifference(const std::string& want, const std::string& got) {
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  const auto line_of = [](const std::string& s, std::size_t at) {
    std::size_t b = s.rfind('\n', at == 0 ? 0 : at - 1);
    b = (b == std::string::npos || at == 0) ? 0 : b + 1;
    std::size_t e = s.find('\n', at);
    return s.substr(b, e == std::string::npos ? std::string::npos : e - b);
  };
  const long line = std::count(want.begin(), want.begin() + static_cast<long>(i), '\n') + 1;
  return "first difference at byte " + std::to_string(i) + ", line " + std::to_string(line) +
         "\n  expected: " + testing::PrintToString(line_of(want, i)) +
         "\n  got:      " + testing::PrintToString(line_of(got, i));
}

std::vector<std::string> switches_of(const fs::path& p) {
  std::vector<std::string> out;
  std::istringstream in(readfile(p));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

TEST(Examples, EachTranslatesToItsBrailleByteForByte) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSource / "examples"))
    if (entry.path().extension() == ".switches") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty()) << "no examples in " << kSource / "examples";

  for (const std::string& name : names) {
    SCOPED_TRACE("example " + name);
    const fs::path ex = kSource / "examples";
    ASSERT_TRUE(fs::exists(ex / (name + ".txt")));
    ASSERT_TRUE(fs::exists(ex / (name + ".brl"))) << "run examples/regenerate";

    Scratch s;
    ASSERT_FALSE(s.dir().empty());
    fs::create_directories(s.dir() / "bin");
    fs::create_directories(s.dir() / "work");
    const fs::path zan = s.dir() / "bin" / "zan";
    fs::copy_file(ZAN_BINARY, zan);
    if (fs::exists(ex / (name + ".xpt")))
      fs::copy_file(ex / (name + ".xpt"), s.dir() / "bin" / "zan.xpt");
    fs::copy_file(ex / (name + ".txt"), s.dir() / "work" / (name + ".txt"));
    writefile(s.dir() / "nokeys", "");

    std::vector<std::string> args = {name + ".txt", name + ".brl"};
    for (const std::string& sw : switches_of(ex / (name + ".switches"))) args.push_back(sw);
    const int status = run(zan, args, s.dir() / "work", s.dir() / "nokeys", s.dir() / "screen");
    EXPECT_EQ(status, 0) << readfile(s.dir() / "screen");

    const std::string want = readfile(ex / (name + ".brl"));
    const std::string got = readfile(s.dir() / "work" / (name + ".brl"));
    EXPECT_FALSE(want.empty());
    EXPECT_TRUE(got == want) << firstdifference(want, got);
  }
}

// docs/zan.cfg is documented as written by zancfg from its starting values
// with pagination and page numbers on and the right margin set to 41; it
// must stay exactly that, and read back and saved unchanged it must not
// change either.
TEST(Examples, SampleConfigurationIsWhatZancfgWrites) {
  const std::string sample = readfile(kSource / "docs" / "zan.cfg");
  ASSERT_FALSE(sample.empty());

  Scratch s;
  ASSERT_FALSE(s.dir().empty());
  writefile(s.dir() / "keys", "pp2g2r41\rxs");
  int status = run(ZANCFG_BINARY, {"new.cfg"}, s.dir(), s.dir() / "keys", s.dir() / "screen");
  EXPECT_EQ(status, 0) << readfile(s.dir() / "screen");
  std::string made = readfile(s.dir() / "new.cfg");
  EXPECT_TRUE(made == sample) << firstdifference(sample, made);

  fs::copy_file(kSource / "docs" / "zan.cfg", s.dir() / "copy.cfg");
  writefile(s.dir() / "keys", "s");
  status = run(ZANCFG_BINARY, {"copy.cfg"}, s.dir(), s.dir() / "keys", s.dir() / "screen");
  EXPECT_EQ(status, 0) << readfile(s.dir() / "screen");
  made = readfile(s.dir() / "copy.cfg");
  EXPECT_TRUE(made == sample) << firstdifference(sample, made);
}

}  // namespace
