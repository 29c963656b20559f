// The settings record: every option of a translation run with its built-in
// default, and the run-wide counters the parts of the translator share.
// Flags hold 0 or 1; numbers are stored as the switches give them, unchecked.
#pragma once
#include <cstdint>

namespace zan {

struct Settings {
  int16_t format = 1;          // /f 1, /u 0
  int16_t grade1 = 0;          // /1; ~1 and ~2 during the run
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
  int16_t indent = 0;          // /i; ~l ~o ~p
  int16_t outdent = 0;         // /out; ~l ~o ~p
  int16_t indentsize = 2;      // /is=nn
  int16_t pagination = 0;      // /p
  uint16_t pagelength = 25;    // /pl=nn
  int16_t t_margin = 0;        // /tm=nn
  int16_t pagenumbering = 0;   // /np
  int16_t pagenumber = 1;      // /fn=nn; the current page during the run
  int16_t header = 0;          // /tp
  int16_t pagewait = 0;        // /w 1, /cnt 0; the page wait may set 0
  int16_t pp_flag = 0;         // /ppn=l 1, /ppn=f 2
  int16_t pp_length = 54;      // /ppl=n
  int16_t encoding = 0;        // /enc=: 0 auto, 1 utf-8, 2 latin-1, 3 cp437, 4 raw
  int16_t brailleform = 0;     // /brl=: 0 ASCII braille, 1 Unicode braille
  int16_t convert = 0;         // /cvt: the input is braille, copied in the output's form
  char title[128] = {};        // /title=; braille after start-up
  int16_t istitle = 0;
};

// Run state shared between the parts of the translator.
struct RunState {
  int32_t wordcount = 0;
  int32_t lines_translated = 0;
  int32_t real_linecount = 1;
  int32_t rptr = 0;
  int32_t fsize = 0;
  int32_t fivepercent = 0;
  int32_t starttime = 0;
  int32_t endtime = 0;
  int16_t escape = 0;      // set by ~t
  int16_t directive = 0;   // 1: centre this line (~c)
  int16_t italix = 0;      // ~i
  int16_t underline = 0;   // ~u
  char input_file[128] = {};
  char output_file[128] = {};
};

}  // namespace zan
