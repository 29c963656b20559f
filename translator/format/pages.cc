// Line ends, braille pages, page numbers, print-page indicators, page wait.
#include "translator/format/pages.h"

#include <cstring>

#include "translator/braille/numbers.h"
#include "translator/format/linetext.h"

namespace zan {

namespace {

// "p#" and the number in braille digits, as "p#%d" would write it with
// each digit made its cell; a minus sign stays as it is.  buf holds at
// least 9 bytes: "p#-32768" and its terminator.  Written out by hand: a
// page end comes every few lines, and a formatted print costs many times
// the line it ends.
int numbertext(int16_t num, char* buf) {
  char* p = buf;
  *p++ = 'p';
  *p++ = '#';
  int v = num;
  if (v < 0) {
    *p++ = '-';
    v = -v;
  }
  char digits[5];
  int n = 0;
  do {
    digits[n++] = braille_digit(static_cast<unsigned char>('0' + v % 10));
    v /= 10;
  } while (v != 0);
  while (n > 0) *p++ = digits[--n];
  *p = '\0';
  return static_cast<int>(p - buf);
}

// The page-number and title line of a page head or foot, without its line
// end: the number ends at the right edge of the text area, and the title
// stands in the middle of the room to the left of it.
void numberline(LayoutContext& lay) {
  const LayoutOptions& s = lay.opt;
  char num[16];
  int nlen = s.pagenumbering ? numbertext(lay.page, num) : 0;
  int tlen = lay.istitle ? static_cast<int>(strnlen(lay.title, sizeof lay.title)) : 0;
  linetext::spaces(lay, s.l_margin);
  if (lay.istitle) {
    int g = s.r_margin - nlen - tlen;
    linetext::spaces(lay, g / 2);
    lay.outfile->write(lay.title, static_cast<std::size_t>(tlen));
    if (s.pagenumbering) {
      linetext::spaces(lay, g / 2);
      linetext::spaces(lay, g % 2);
    }
  } else {
    linetext::spaces(lay, s.r_margin - nlen);
  }
  if (s.pagenumbering) lay.outfile->write(num, static_cast<std::size_t>(nlen));
}

void pageended(LayoutContext& lay) { ++lay.pg.pages_written; }

void nextpagenumber(LayoutContext& lay) { lay.page = static_cast<int16_t>(lay.page + 1); }

// The finished page goes out before the pause, so that an embosser has it
// all while the paper is changed.
void dopagewait(LayoutContext& lay) {
  lay.outfile->flush();
  if (lay.pagewait && !lay.pagewait()) lay.pagewait_now = 0;
}

}  // namespace

void spacinglines(LayoutContext& lay) {
  for (int i = 1; i < lay.opt.linespacing; ++i) {
    lay.outfile->lineend();
    linesent(lay);
  }
}

void pagefull(LayoutContext& lay) {
  const LayoutOptions& s = lay.opt;
  lay.pg.l_count = 0;

  if (!s.pagenumbering && !lay.istitle) {
    lay.outfile->putc('\f');
    pageended(lay);
    nextpagenumber(lay);
    if (lay.pagewait_now) dopagewait(lay);
    sendlines(lay, s.t_margin);
  } else if (!s.header) {
    numberline(lay);
    lay.outfile->putc('\n');
    lay.outfile->putc('\f');
    pageended(lay);
    nextpagenumber(lay);
    sendlines(lay, s.t_margin);
    if (lay.pagewait_now) dopagewait(lay);
  } else {
    lay.outfile->putc('\f');
    pageended(lay);
    sendlines(lay, s.t_margin);
    if (lay.pagewait_now) dopagewait(lay);
    nextpagenumber(lay);
    numberline(lay);
    lay.outfile->putc('\n');
  }
}

void sendlines(LayoutContext& lay, int16_t num) {
  for (int16_t i = 0; i < num; ++i) lay.outfile->putc('\n');
}

void firstpage(LayoutContext& lay) {
  if (!lay.opt.pagenumbering && !lay.istitle) return;
  numberline(lay);
  lay.outfile->putc('\n');
}

void lastpage(LayoutContext& lay) {
  const LayoutOptions& s = lay.opt;
  if (s.header) {
    lay.outfile->putc('\f');
    pageended(lay);
    return;
  }
  if (!s.pagination) return;
  // A line left pending at the top of a page still needs its page finished:
  // the first filler line ends it, and the page is filled from there.
  if (lay.line.midline && lay.pg.l_count == 0) {
    lay.outfile->putc('\n');
    linesent(lay);
  }
  lay.line.midline = 0;
  lay.line.len = 0;
  while (lay.pg.l_count != 0) {
    lay.outfile->putc('\n');
    linesent(lay);
  }
}

void newprintpage(LayoutContext& lay) {
  const LayoutOptions& s = lay.opt;
  static constexpr char kRule[] =
      "----------------------------------------------------------------"
      "----------------------------------------------------------------";
  constexpr int kRuleLen = sizeof kRule - 1;
  char num[16];
  int nlen = numbertext(lay.pg.pp_num, num);
  linetext::spaces(lay, s.l_margin);
  for (int left = s.r_margin - nlen - 1; left > 0; left -= kRuleLen)
    lay.outfile->write(kRule, static_cast<std::size_t>(left < kRuleLen ? left : kRuleLen));
  lay.outfile->write(num, static_cast<std::size_t>(nlen));
  endline(lay);
  lay.pg.pp_num = static_cast<int16_t>(lay.pg.pp_num + 1);
}

void endprintpage(LayoutContext& lay) {
  if (lay.line.midline) {
    lay.line.midline = 0;
    newline(lay);
    linesent(lay);
  }
  newprintpage(lay);
}

void endpending(LayoutContext& lay) {
  if (lay.line.midline) {
    lay.line.midline = 0;
    lay.line.len = 0;
    endline(lay);
  }
}

void breakline(LayoutContext& lay) {
  lay.line.midline = 0;
  lay.line.len = 0;
  endline(lay);
}

// Each step is one whole line at the current line spacing, and the page is
// done when a step ends exactly at a page end.  When no step ever can (the
// spacing steps over the page end every time round), the fill stops at the
// first page end.
void fillpage(LayoutContext& lay) {
  const LayoutOptions& s = lay.opt;
  if (!s.pagination || lay.pg.l_count == 0) return;
  const int page = s.page_lines == 0 ? 1 : s.page_lines;
  const int step = (s.linespacing < 1 ? 1 : s.linespacing) % page;
  int g = page, r = step;
  while (r != 0) {
    int t = g % r;
    g = r;
    r = t;
  }
  const bool reachable = static_cast<uint16_t>(lay.pg.l_count) % g == 0;
  const int32_t before = lay.pg.pages_written;
  while (lay.pg.l_count != 0) {
    endline(lay);
    if (!reachable && lay.pg.pages_written != before) break;
  }
}

bool formfeed(LayoutContext& lay) {
  if (lay.line.midline == 1) {
    // The pending line is ended and the print-page indicator written.
    // The indicator's line end is counted where it is written, once: a
    // second count, of a line never written, would end every later braille
    // page a line early.
    lay.line.midline = 0;
    newline(lay);
    linesent(lay);
    newprintpage(lay);
    return true;
  }
  if (lay.opt.stripff) return true;
  // Laid-out braille pages are filled to their end by the caller, with the
  // line ends written.  In unformatted output the page is counted up to
  // its end.  Only a paginated run counts lines, and the count wraps
  // within 16 bits, so this ends.
  if (lay.opt.pagination && !lay.opt.format) {
    for (int32_t n = 0; lay.pg.l_count != 0 && n <= 0x10000; ++n) linesent(lay);
  }
  return false;
}

}  // namespace zan
