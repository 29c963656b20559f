// zancfg: the full-screen editor for Zanmark's configuration file.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/make_console.h"
#include "dosio/files.h"
#include "dosio/platform.h"
#include "editor/program.h"

int main(int argc, char** argv) {
  dosio::open_standard_streams();
  std::vector<std::string> args(argv + 1, argv + argc);
  dosio::RealFileSystem fs;
  std::unique_ptr<con::Console> console;
  std::string errout;
  int status = zancfg::runzancfg(
      args, fs,
      [&]() -> con::Console& {
        console = con::make_console(false, con::ScreenKind::kAlternate);
        return *console;
      },
      &errout);
  // The terminal is given back before anything goes to the error output.
  console.reset();
  if (!errout.empty()) std::fputs(errout.c_str(), stderr);
  return status;
}
