// Where zan finds its default configuration file and its exceptions file.
// The file beside the program comes first, so that a set-up that keeps them
// there behaves as it always did; then the user's own directory
// ($XDG_CONFIG_HOME/zanmark, else ~/.config/zanmark), then the system's
// (/etc/zanmark).  The first file that opens is the one used.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dosio/bytestream.h"
#include "translator/run/zan.h"

namespace zan {

// The system's directory for zan's files, with a trailing '/': /etc/zanmark/
// unless the build was configured for another.
std::string system_config_dir();

// The directories searched after the program's own, each with a trailing
// '/': the user's, then `sysdir`.  The user's is $XDG_CONFIG_HOME/zanmark/
// when that variable holds an absolute path, else $HOME/.config/zanmark/
// when HOME is set and not empty; with neither there is none.
std::vector<std::string> config_dirs(const std::optional<std::string>& xdg_config_home,
                                     const std::optional<std::string>& home,
                                     const std::string& sysdir);

// Every place `name` is looked for, in order: beside the program, then in
// each of the run's further directories.
std::vector<std::string> search_path(const Platform& p, const std::string& name);

// Opens the first of those places that opens for reading; null when none
// does.  A missing or unreadable default file (a directory too) is no
// error and is passed over in silence.  Only a regular file is read: a
// pipe or a device put in one of the places would make the run wait for
// ever, so it is passed over too, after `refused` has been told the place
// and the reason.
std::unique_ptr<dosio::ByteSource> open_first(
    const Platform& p, const std::string& name,
    const std::function<void(const std::string& place, const std::string& reason)>& refused = {});

}  // namespace zan
