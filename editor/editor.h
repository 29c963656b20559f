// The state of one zancfg run: its own copy of the translator's settings
// (the same record, title included, with a few starting values of its
// own), the path of the file being edited, and the console and file system
// it works through.  One Editor object is owned by the run; nothing lives in
// globals, so a test builds a fresh editor on a memory console in one line.
#pragma once
#include <cstdint>
#include <string>

#include "console/console.h"
#include "dosio/files.h"
#include "translator/run/settings.h"

namespace zancfg {

// Exit statuses of zancfg.
enum CfgExitStatus : int {
  kCfgExitOk = 0,      // saved, or left without saving at the user's word
  kCfgExitFailed = 1,  // no file named, the file cannot be opened or created,
                       // or the keys ran out before the user left
};

// zancfg's settings are the translator's settings record, read and written
// through the same switch table; only two starting values are its own: an
// indent of 4 where the translator starts at 2, and a right margin whose
// line says 30 (the translator holds one less than its line says, and
// without a line its margin is 30 itself).
struct EditorSettings : zan::Settings {
  EditorSettings() {
    indentsize = 4;
    r_margin = 29;
  }
};

// The two texts a flag is shown with.
inline constexpr const char* onoff[2] = {"off", "on"};

struct Editor {
  Editor(con::Console& c, dosio::FileSystem& f, std::string path)
      : con(c), fs(f), cfgpath(std::move(path)) {}

  EditorSettings set;
  con::Console& con;
  dosio::FileSystem& fs;
  std::string cfgpath;
  // Set once a key was asked for after the key source ran out; every key
  // loop then ends, and the run ends without saving.
  bool keys_gone = false;
  // The file held bytes but no line zancfg knows (a text, a binary given
  // by mistake): the save asks before it replaces them.
  bool unrecognised = false;
};

// One key as the widgets and menus read it: its character, or character 0
// and the scan code of an extended key (both codes are always taken
// together).
struct Key {
  int ch = 0;
  int scan = 0;
  bool extended() const { return ch == 0; }
  bool is(int c) const { return ch == c; }
};

// Reads one key without echo.  When the key source has run out the key is
// Escape and e.keys_gone is set; callers leave their loops on that flag.
Key getkey(Editor& e);

}  // namespace zancfg
