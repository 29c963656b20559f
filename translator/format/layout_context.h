// What the formatter works with: the layout options, fixed once the run has
// started; the layout modes the run's commands change; the pending output
// line and the page state; the text writer the lines go to; and the page
// wait, which is the run's to carry out.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "dosio/textwriter.h"

namespace zan {

// The switches the formatter obeys, as the run settled them at start-up.
struct LayoutOptions {
  int16_t format = 1;  // lines are laid out; 0: one line per input line
  int16_t l_margin = 0;
  int16_t r_margin = 30;  // the text width
  int16_t linespacing = 1;
  int16_t maxblank = 2;  // blank lines kept together
  int16_t indentsize = 2;
  int16_t pagination = 0;    // lines are counted into braille pages
  uint16_t page_lines = 25;  // lines of a page, the page-number line left out
  int16_t t_margin = 0;      // blank lines at the top of a page
  int16_t pagenumbering = 0;
  int16_t header = 0;   // the number and title line heads the page
  int16_t stripff = 0;  // a form feed that is not a print page is dropped
};

// The output line left pending by the paragraph layout.
struct OutputLine {
  int16_t midline = 0;  // a pending line stands on the output
  int16_t len = 0;      // cells on the pending line, its trailing space included
  int16_t blanks = 0;   // consecutive empty input lines
};

struct PageState {
  int16_t l_count = 0;        // counted line ends on the current page
  int16_t pp_num = 1;         // next print page to announce
  int16_t pp_count = 0;       // input lines on the current print page
  int32_t pages_written = 0;  // braille pages actually ended with a form feed
};

struct LayoutContext {
  LayoutOptions opt;
  // The layout in force, changed by the run's commands as it goes: ~l
  // hanging indent, ~o first-line indent, ~p neither; ~c centres the line.
  int16_t indent_now = 0;
  int16_t outdent_now = 0;
  int16_t directive = 0;
  int16_t pagewait_now = 0;  // pausing at page ends, until the user says continuous
  int16_t page = 1;          // the number of the braille page being written
  char title[128] = {};      // the page title in braille
  int16_t istitle = 0;

  OutputLine line;
  PageState pg;
  std::unique_ptr<dosio::TextWriter> outfile;
  // At the end of a page when pausing: false when the user chose to go on
  // without pausing again.
  std::function<bool()> pagewait;
};

}  // namespace zan
