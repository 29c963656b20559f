// One translation run: the options the user gave, the run's own state, the
// engine's context and the formatter's, and the platform it runs on.  The
// run's routines take the run; the engine's and the formatter's take only
// their own context, which the run owns.  A test builds a fresh run in one
// line:
//
//   zan::TestRun t;               // in-memory console, files and clock
//   t.z.set.r_margin = 20; applysettings(t.z); ...
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "dosio/files.h"
#include "dosio/platform.h"
#include "dosio/textreader.h"
#include "dosio/textwriter.h"
#include "translator/engine/engine_context.h"
#include "translator/format/layout_context.h"
#include "translator/run/settings.h"
#include "translator/run/textdecoder.h"

namespace zan {

// What a run needs from the machine.  Tests fill it with in-memory parts.
struct Platform {
  con::Console* console = nullptr;
  dosio::FileSystem* fs = nullptr;
  dosio::Clock* clock = nullptr;
  std::string progdir;               // with trailing '/'; zan.cfg and zan.xpt are looked for here,
  std::vector<std::string> cfgdirs;  // then in these, in turn (locations.h)
  std::string progpath;              // shown on the usage page
  bool has_env_zan = false;          // the "ZAN" environment variable is set
  std::string env_zan;               // its value
  // Tests: the error output is kept here instead of going to standard error.
  std::string* error_capture = nullptr;
  // True when both names are regular files and are the same file on disk
  // (two spellings of one path); null when the platform cannot tell.
  std::function<bool(const std::string&, const std::string&)> same_file;
  // Translating ahead on other processors (lookahead.h): at most this many
  // helpers (fewer when the machine has fewer processors; 0: none), for an
  // input of at least this many bytes (their starting, some milliseconds of
  // processor time, and the run's learning its words again should they be
  // stopped, would cost a shorter text more than they can give back).
  int lookahead_workers = 3;
  int64_t lookahead_min_length = 32 * 1024 * 1024;
};

struct Zan {
  explicit Zan(const Platform& p);
  Zan(const Zan&) = delete;
  Zan& operator=(const Zan&) = delete;

  Platform plat;
  con::Console& con;

  Settings set;  // as the user gave them; applysettings passes them on
  RunState run;
  EngineContext eng;
  LayoutContext lay;

  std::vector<std::string> argv;  // argv[0] is the program
  std::unique_ptr<dosio::TextReader> infile;
  TextDecoder decoder;        // reads infile's lines in the text's encoding
  int32_t percent_shown = 0;  // the step showpercent last drew
};

// Passes the options on to the engine's and the formatter's contexts and
// starts the run state from them: once the switches and the configuration
// are read, and again whenever a test has changed the options.
void applysettings(Zan& z);

}  // namespace zan
