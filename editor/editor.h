// The state of one zancfg run: its own copy of the translator's settings
// (same names and meanings, a few starting values of its own), the title,
// the path of the file being edited, and the console and file system it
// works through.  One Editor object is owned by the run; nothing lives in
// globals, so a test builds a fresh editor on a memory console in one line.
#pragma once
#include <cstdint>
#include <string>

#include "console/console.h"
#include "dosio/files.h"

namespace zancfg {

// Exit statuses of zancfg.
enum CfgExitStatus : int {
  kCfgExitOk = 0,      // saved, or left without saving at the user's word
  kCfgExitFailed = 1,  // no file named, the file cannot be opened or created,
                       // or the keys ran out before the user left
};

struct EditorSettings {
  int16_t pagination = 0;      // /p
  int16_t pagelength = 25;     // /pl=%d
  int16_t pagenumbering = 0;   // /np
  int16_t pagenumber = 1;      // /fn=%d
  int16_t maxspace = 1;        // /ms=%d
  int16_t tabsize = 2;         // /ts=%d
  int16_t l_margin = 0;        // /lm=%d
  int16_t maxblank = 2;        // /mb=%d
  int16_t format = 1;          // /u sets 0
  int16_t grade1 = 0;          // /1
  int16_t quiet = 0;           // /q
  int16_t r_margin = 30;       // /rm=%d, held as written (the translator keeps one less)
  int16_t stripff = 0;         // /sf
  int16_t pp_length = 54;      // /ppl=%d
  int16_t pp_flag = 0;         // /ppn=l 1, /ppn=f 2
  int16_t stripcnt = 0;        // /sc
  int16_t macros = 0;          // /tm
  int16_t beep = 1;            // /bs sets 0
  int16_t brackets = 1;        // /nb sets 0
  int16_t stripgraphics = 0;   // /sg
  int16_t donottranslate = 1;  // /s
  int16_t header = 0;          // /tp
  int16_t omode = -1;          // /a 1, /o 0; only carried from the file back to it
  int16_t t_columns = 0;       // /tc
  int16_t tabstops = 5;        // /tsz=%d
  int16_t repeat_value = 4;    // /rpt=%d
  int16_t indent = 0;          // /i
  int16_t nostrip = 0;         // /ns
  int16_t pagewait = 0;        // /w
  int16_t cmds = 0;            // /te
  int16_t indentsize = 4;      // /is=%d; 4 here, where the translator starts at 2
  char title[128] = {};        // /title=%s, at most 127 characters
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
