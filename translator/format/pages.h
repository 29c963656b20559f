// Line ends, braille pages, page numbers, print-page indicators, page wait.
#pragma once
#include <cstdint>

#include "translator/format/layout_context.h"

namespace zan {

void newline(LayoutContext& lay);
void linesent(LayoutContext& lay);
// A line end counted for the page: newline, then linesent.
void endline(LayoutContext& lay);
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
