// Line ends, braille pages, page numbers, print-page indicators, page wait.
#pragma once
#include <cstdint>

#include "translator/format/layout_context.h"

namespace zan {

// The parts of newline and linesent that most line ends never reach: the
// extra line ends of line spacing, and the end of a full page.
void spacinglines(LayoutContext& lay);
void pagefull(LayoutContext& lay);

// The line end of one line at the current line spacing; the caller counts
// the last one with linesent.  Inline, as linesent and endline: every
// output line goes through them.
inline void newline(LayoutContext& lay) {
  if (lay.opt.linespacing > 1) spacinglines(lay);
  lay.outfile->lineend();
}
// Counts one line end on the page (in braille pages); true when the page
// is full, and its end is to be written with pagefull.
inline bool countline(LayoutContext& lay) {
  PageState& pg = lay.pg;
  pg.l_count = static_cast<int16_t>(pg.l_count + 1);
  // The count is compared as the unsigned page length is: a page of more
  // than 32767 lines still ends.  The page-number line takes one line off
  // the page; a page of one line with numbers would leave none, and is then
  // treated as a page of one line so that pages still end.
  const uint16_t lines = lay.opt.page_lines == 0 ? 1 : lay.opt.page_lines;
  return static_cast<uint16_t>(pg.l_count) == lines;
}
// Counts one line end for the page, and ends the page when it is full.
inline void linesent(LayoutContext& lay) {
  if (lay.opt.pagination && countline(lay)) pagefull(lay);
}
// A line end counted for the page: newline, then linesent.
inline void endline(LayoutContext& lay) {
  newline(lay);
  linesent(lay);
}
// Ends a line left pending by the paragraph layout, so that what follows
// starts on a fresh line.
void endpending(LayoutContext& lay);
// Ends the current output line, pending or not ("~n").
void breakline(LayoutContext& lay);
void sendlines(LayoutContext& lay, int16_t num);
void firstpage(LayoutContext& lay);
void lastpage(LayoutContext& lay);
void newprintpage(LayoutContext& lay);
// The print page ends after its count of input lines ("/ppn=l"): a pending
// line is ended first.
void endprintpage(LayoutContext& lay);
// Fills the current page with blank lines up to its end ("~f").
void fillpage(LayoutContext& lay);
// A form feed when print pages follow form feeds.  Returns true when the
// form feed has been dealt with and is dropped; false when it goes on to
// end a braille page (formatted output with pages) or to be written as a
// control character.
bool formfeed(LayoutContext& lay);

}  // namespace zan
