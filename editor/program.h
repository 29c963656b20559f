// The run of zancfg from its command line to its exit status, apart from
// the real terminal and disk, so that tests run it on a memory console and
// memory files.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "dosio/files.h"

namespace zancfg {

// args are the command-line words after the program name.  The console is
// made only once the file has been read, so that a failure to open it is
// reported on a terminal still in its ordinary state.  Everything meant for
// the error output is appended to *errout, which the caller writes out after
// the console has been given back.
int runzancfg(const std::vector<std::string>& args, dosio::FileSystem& fs,
              const std::function<con::Console&()>& console, std::string* errout);

}  // namespace zancfg
