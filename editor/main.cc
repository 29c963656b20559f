// zancfg: the full-screen editor for Zanmark's configuration file.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/make_console.h"
#include "dosio/cmdline.h"
#include "dosio/files.h"
#include "dosio/platform.h"
#include "editor/editor.h"
#include "editor/program.h"
#include "zanmark_version.h"

// Answers the help and version requests itself and leaves the rest to runzancfg, whose result
// becomes the exit status. Error text is collected in errout and printed only at the end, because
// on the alternate screen it would vanish with that screen.
int main(int argc, char** argv) {
  dosio::open_standard_streams();
  const dosio::CommandLine cl = dosio::readcommandline(argc, argv);
  if (cl.ask == dosio::CommandLine::Ask::kHelp) {
    std::fputs(
        "usage: zancfg <cfgfile>\n"
        "Edits a configuration file of zan in full-screen menus; a file that is\n"
        "not there yet is made.\n"
        "  -h, --help   show this text\n"
        "  --version    show the version\n"
        "  --           the word after it is the file's name, even one that\n"
        "               begins with \"-\"\n"
        "See zancfg(1).\n",
        stdout);
    // Output to stdout may be buffered, so a failed write, such as one to a full disk, can show up
    // only at the flush. It then turns into a failing exit status.
    return std::fflush(stdout) == 0 ? zancfg::kCfgExitOk : zancfg::kCfgExitFailed;
  }
  if (cl.ask == dosio::CommandLine::Ask::kVersion) {
    std::printf("zancfg %s\n", zanmark::kVersion);
    return std::fflush(stdout) == 0 ? zancfg::kCfgExitOk : zancfg::kCfgExitFailed;
  }
  // "zancfg --hlep" would otherwise make an empty file of that name.
  if (cl.is_option(0)) {
    std::fprintf(stderr,
                 "zancfg: unknown option %s (a file name beginning with \"-\" goes after "
                 "\"--\")\n",
                 cl.words[0].c_str());
    return zancfg::kCfgExitFailed;
  }
  dosio::RealFileSystem fs;
  std::unique_ptr<con::Console> console;
  std::string errout;
  int status = zancfg::runzancfg(
      cl.words, fs,
      [&]() -> con::Console& {
        // Made only when runzancfg asks for it, so a run that ends earlier leaves the terminal
        // alone. main keeps the ownership and the callback lends out a reference, valid until the
        // reset below.
        console = con::make_console(false, con::ScreenKind::kAlternate);
        return *console;
      },
      &errout);
  // The terminal is given back before anything goes to the error output.
  console.reset();
  if (!errout.empty()) std::fputs(errout.c_str(), stderr);
  return status;
}
