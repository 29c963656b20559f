#include "translator/run/zan.h"

#include <cstdio>

#include "translator/run/consoleio.h"

namespace zan {

Zan::Zan(const Platform& p) : plat(p), con(*p.console) {
  lay.pagewait = [this] { return pagewaitprompt(*this); };
  applysettings(*this);
}

void applysettings(Zan& z) {
  const Settings& s = z.set;

  EngineOptions& eo = z.eng.opt;
  eo.format = s.format;
  eo.nostrip = s.nostrip;
  eo.cmds = s.cmds;
  eo.macros = s.macros;
  eo.brackets = s.brackets;
  eo.donottranslate = s.donottranslate;
  eo.stripcnt = s.stripcnt;
  eo.stripgraphics = s.stripgraphics;
  eo.maxspace = s.maxspace;
  eo.philter = s.philter;
  eo.repeat_value = s.repeat_value;
  eo.t_columns = s.t_columns;
  eo.tabstops = s.tabstops;
  eo.tabsize = s.tabsize;
  eo.pp_flag = s.pp_flag;
  z.eng.grade1_now = s.grade1;
  MacroValues& m = z.eng.macro;
  m.clock = z.plat.clock;
  m.fsize = z.run.fsize;
  m.input_file = z.run.input_file;
  m.output_file = z.run.output_file;

  LayoutOptions& lo = z.lay.opt;
  lo.format = s.format;
  lo.l_margin = s.l_margin;
  lo.r_margin = s.r_margin;
  lo.linespacing = s.linespacing;
  lo.maxblank = s.maxblank;
  lo.indentsize = s.indentsize;
  // A page length of 0 turns the pages off; with page numbers, their line
  // is one of the page's lines.
  // A braille file to be converted is copied as it is: no pages either.
  lo.pagination = s.pagelength == 0 || s.convert ? 0 : s.pagination;
  lo.page_lines =
      lo.pagination && s.pagenumbering ? static_cast<uint16_t>(s.pagelength - 1) : s.pagelength;
  // Braille pages are laid out in formatted output only.
  eo.pageff = lo.pagination && s.format ? 1 : 0;
  lo.t_margin = s.t_margin;
  lo.pagenumbering = s.pagenumbering;
  lo.header = s.header;
  lo.stripff = s.stripff;
  z.lay.indent_now = s.indent;
  z.lay.outdent_now = s.outdent;
  z.lay.pagewait_now = s.pagewait;
  z.lay.page = s.pagenumber;
  z.lay.istitle = s.istitle;
  std::snprintf(z.lay.title, sizeof z.lay.title, "%s", s.convert ? "" : s.title);

  // The keyboard as input has the screen for itself.
  z.run.quiet = s.quiet || (z.argv.size() > 1 && dosio::is_console_name(z.argv[1])) ? 1 : 0;
}

}  // namespace zan
