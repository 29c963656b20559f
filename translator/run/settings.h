// The settings record: every option of a translation run with its built-in
// default, as the switches and the configuration file gave it; fixed once
// the run has started.  Flags hold 0 or 1; numbers are stored as the
// switches give them, unchecked.  What changes as the run goes is run state
// (below, and in the engine's and the formatter's contexts).
#pragma once
#include <cstdint>

namespace zan {

struct Settings {
  int16_t format = 1;          // /f 1, /u 0
  int16_t grade1 = 0;          // /1
  int16_t quiet = 0;           // /q 1, /v 0
  int16_t beep = 1;            // /bs 0
  int16_t omode = -1;          // /o 0, /a 1; -1 undecided
  int16_t nolinefeed = 0;      // /rtn
  int16_t nostrip = 0;         // /ns
  int16_t cmds = 0;            // /te
  int16_t macros = 0;          // /tm
  int16_t brackets = 1;        // /nb 0
  int16_t donottranslate = 1;  // /s 1
  int16_t stripcnt = 0;        // /sc
  int16_t stripff = 0;         // /sf
  int16_t stripgraphics = 0;   // /sg
  int16_t maxspace = 1;        // /ms=nn
  int16_t philter = 1;         // /rpt=n: n > 0
  int16_t repeat_value = 4;    // /rpt=n
  int16_t t_columns = 0;       // /tc
  int16_t tabstops = 5;        // /tsz=n
  int16_t tabsize = 2;         // /ts=nn
  int16_t l_margin = 0;        // /lm=nn
  int16_t r_margin = 30;       // /rm=nn stores nn - 1
  int16_t linespacing = 1;     // /ls=nn
  int16_t maxblank = 2;        // /mb=nn
  int16_t indent = 0;          // /i
  int16_t outdent = 0;         // /out
  int16_t indentsize = 2;      // /is=nn
  int16_t pagination = 0;      // /p
  uint16_t pagelength = 25;    // /pl=nn
  int16_t t_margin = 0;        // /tm=nn
  int16_t pagenumbering = 0;   // /np
  int16_t pagenumber = 1;      // /fn=nn: the first page
  int16_t header = 0;          // /tp
  int16_t pagewait = 0;        // /w 1, /cnt 0
  int16_t pp_flag = 0;         // /ppn=l 1, /ppn=f 2
  int16_t pp_length = 54;      // /ppl=n
  int16_t encoding = 0;        // /enc=: 0 auto, 1 utf-8, 2 latin-1, 3 cp437, 4 raw
  int16_t brailleform = 0;     // /brl=: 0 ASCII braille, 1 Unicode braille
  int16_t convert = 0;         // /cvt: the input is braille, copied in the output's form
  char title[128] = {};        // /title=, as text
  int16_t istitle = 0;
};

// The run's own state.
struct RunState {
  int16_t quiet = 0;          // no screen output: "/q", or the keyboard as input
  int16_t append = 0;         // the output is appended to: "/a", a device, or the user's answer
  int16_t device_output = 0;  // the output is a device: each line goes out when done
  int32_t lines_translated = 0;
  int32_t real_linecount = 1;
  int32_t rptr = 0;
  int32_t fsize = 0;
  int32_t fivepercent = 0;
  int32_t starttime = 0;
  int32_t endtime = 0;
  int16_t escape = 0;  // set by ~t
  char input_file[128] = {};
  char output_file[128] = {};
};

}  // namespace zan
