/*
 * Reads the settings from the file named by the first word, runs the main menu on them and turns
 * the way it ended into an exit status. A failed load returns before a console is made. Saving is
 * the menu's work and is not done here.
 */
#include "editor/program.h"

#include "console/tty_modes.h"
#include "editor/cfgfile.h"
#include "editor/editor.h"
#include "editor/menus.h"

namespace zancfg {

int runzancfg(const std::vector<std::string>& args, dosio::FileSystem& fs,
              const std::function<con::Console&()>& console, std::string* errout) {
  if (args.empty()) {
    *errout += "usage: zancfg <cfgfile>\n";
    return kCfgExitFailed;
  }
  // Words after the first are ignored.
  const std::string& path = args[0];
  EditorSettings loaded;
  std::string err;
  bool unrecognised = false;
  if (!loadcfgfile(fs, path, &loaded, &err, &unrecognised)) {
    *errout += err + "\n";
    return kCfgExitFailed;
  }
  Editor e(console(), fs, path);
  e.set = loaded;
  e.unrecognised = unrecognised;
  switch (mainmenu(e)) {
    case MenuEnd::kSaved:
    case MenuEnd::kLeft: return kCfgExitOk;
    case MenuEnd::kKeysGone: break;
  }
  // A SIGTERM or SIGHUP ends the keys too; say which it was.
  if (con::terminate_requested()) {
    *errout += "zancfg: ended by a signal; " + path + " was not saved\n";
  } else {
    *errout += "zancfg: the keys ran out before the end; " + path + " was not saved\n";
  }
  return kCfgExitFailed;
}

}  // namespace zancfg
