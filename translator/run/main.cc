// The program entry of zan: the real disk, terminal and clock.
#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/make_console.h"
#include "dosio/cmdline.h"
#include "dosio/files.h"
#include "dosio/platform.h"
#include "translator/run/locations.h"
#include "translator/run/shortusage.h"
#include "translator/run/translation_run.h"
#include "translator/run/zan.h"

namespace {

bool same_regular_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

int main(int argc, char** argv) {
  const dosio::StandardStreams was = dosio::open_standard_streams();
  dosio::CommandLine cl = dosio::readcommandline(argc, argv);
  if (cl.ask == dosio::CommandLine::Ask::kHelp) {
    zan::shortusage(stdout);
    return std::fflush(stdout) == 0 ? 0 : 6;
  }
  if (cl.ask == dosio::CommandLine::Ask::kVersion) {
    zan::showversion(stdout);
    return std::fflush(stdout) == 0 ? 0 : 6;
  }
  // An output name that looks like an option is a mistyped switch far more
  // often than a wish for a file called so: nothing is created.
  if (cl.is_option(1)) {
    std::fprintf(stderr,
                 "zan: %s: a file whose name begins with \"-\" is written only when the "
                 "name comes after \"--\"\n",
                 cl.words[1].c_str());
    return 2;
  }
  std::vector<std::string> args{argv[0]};
  args.insert(args.end(), cl.words.begin(), cl.words.end());
  dosio::RealFileSystem fs;
  fs.set_closed_streams(was.in_closed, was.out_closed);
  // The text may come through standard input under another name too
  // (/dev/stdin, /proc/self/fd/0): keys must then not be read from it,
  // or they would take the text away.
  const bool input_is_stdin =
      args.size() > 1 && (dosio::is_console_name(args[1]) ||
                          fs.identify(args[1], false).same(fs.identify("con", false)));
  // The console restores the terminal when it is destroyed, so it must be
  // destroyed on every way out of here.
  std::unique_ptr<con::Console> console = con::make_console(input_is_stdin);
  dosio::SystemClock clock;

  zan::Platform p;
  p.console = console.get();
  p.fs = &fs;
  p.clock = &clock;
  p.progdir = dosio::program_directory();
  p.progpath = dosio::program_path();
  p.cfgdirs = zan::config_dirs(dosio::get_env("XDG_CONFIG_HOME"), dosio::get_env("HOME"),
                               zan::system_config_dir());
  // An empty "ZAN" counts as unset: "ZAN=" is how a shell user clears it,
  // and it names no file to be refused.
  std::optional<std::string> env = dosio::get_env("ZAN");
  if (env && !env->empty()) {
    p.has_env_zan = true;
    p.env_zan = *env;
  }
  p.same_file = same_regular_file;

  int status = 0;
  try {
    auto z = std::make_unique<zan::Zan>(p);
    z->argv = args;
    status = zan::zanmain(*z);
    z.reset();
    console->flush();
  } catch (...) {
    console.reset();
    throw;
  }
  console.reset();
  return status;
}
