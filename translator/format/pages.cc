// Line ends, braille pages, page numbers, print-page indicators, page wait.
#include "translator/format/pages.h"

#include <cstdio>
#include <cstring>

#include "translator/format/linetext.h"

namespace zan {

namespace {

// Counted lines per page.  The page-number line takes one line off the
// page; a page of one line with numbers would leave none, and is then
// treated as a page of one line so that pages still end.
uint16_t pagelines(const Settings& s) { return s.pagelength == 0 ? 1 : s.pagelength; }

// "p#" and the number in braille digits; a minus sign stays as it is.
int numbertext(int16_t num, char* buf, std::size_t size) {
  int n = std::snprintf(buf, size, "p#%d", num);
  strtobrlnum(buf);
  return n;
}

// The page-number and title line of a page head or foot, without its line
// end: the number ends at the right edge of the text area, and the title
// stands in the middle of the room to the left of it.
void numberline(Zan& z) {
  const Settings& s = z.set;
  char num[16];
  int nlen = s.pagenumbering ? numbertext(s.pagenumber, num, sizeof num) : 0;
  int tlen = s.istitle ? static_cast<int>(strnlen(s.title, sizeof s.title)) : 0;
  linetext::spaces(z, s.l_margin);
  if (s.istitle) {
    int g = s.r_margin - nlen - tlen;
    linetext::spaces(z, g / 2);
    z.outfile->write(s.title, static_cast<std::size_t>(tlen));
    if (s.pagenumbering) {
      linetext::spaces(z, g / 2);
      linetext::spaces(z, g % 2);
    }
  } else {
    linetext::spaces(z, s.r_margin - nlen);
  }
  if (s.pagenumbering) z.outfile->write(num, static_cast<std::size_t>(nlen));
}

void pageended(Zan& z) { ++z.pg.pages_written; }

void nextpagenumber(Zan& z) { z.set.pagenumber = static_cast<int16_t>(z.set.pagenumber + 1); }

}  // namespace

void newline(Zan& z) {
  for (int i = 1; i < z.set.linespacing; ++i) {
    z.outfile->putc('\n');
    linesent(z);
  }
  z.outfile->putc('\n');
}

void linesent(Zan& z) {
  Settings& s = z.set;
  PageState& pg = z.pg;
  if (!s.pagination) return;
  pg.l_count = static_cast<int16_t>(pg.l_count + 1);
  // The count is compared as the unsigned page length is: a page of more
  // than 32767 lines still ends.
  if (static_cast<uint16_t>(pg.l_count) != pagelines(s)) return;
  pg.l_count = 0;

  if (!s.pagenumbering && !s.istitle) {
    z.outfile->putc('\f');
    pageended(z);
    nextpagenumber(z);
    if (s.pagewait) dopagewait(z);
    sendlines(z, s.t_margin);
  } else if (!s.header) {
    numberline(z);
    z.outfile->putc('\n');
    z.outfile->putc('\f');
    pageended(z);
    nextpagenumber(z);
    sendlines(z, s.t_margin);
    if (s.pagewait) dopagewait(z);
  } else {
    z.outfile->putc('\f');
    pageended(z);
    sendlines(z, s.t_margin);
    if (s.pagewait) dopagewait(z);
    nextpagenumber(z);
    numberline(z);
    z.outfile->putc('\n');
  }
}

void sendlines(Zan& z, int16_t num) {
  for (int16_t i = 0; i < num; ++i) z.outfile->putc('\n');
}

void firstpage(Zan& z) {
  if (!z.set.pagenumbering && !z.set.istitle) return;
  numberline(z);
  z.outfile->putc('\n');
}

void lastpage(Zan& z) {
  Settings& s = z.set;
  if (s.header) {
    z.outfile->putc('\f');
    pageended(z);
    return;
  }
  if (!s.pagination) return;
  // A line left pending at the top of a page still needs its page finished:
  // the first filler line ends it, and the page is filled from there.
  if (z.out.midline && z.pg.l_count == 0) {
    z.outfile->putc('\n');
    linesent(z);
  }
  z.out.midline = 0;
  z.out.len = 0;
  while (z.pg.l_count != 0) {
    z.outfile->putc('\n');
    linesent(z);
  }
}

void newprintpage(Zan& z) {
  const Settings& s = z.set;
  static constexpr char kRule[] =
      "----------------------------------------------------------------"
      "----------------------------------------------------------------";
  constexpr int kRuleLen = sizeof kRule - 1;
  char num[16];
  int nlen = numbertext(z.pg.pp_num, num, sizeof num);
  linetext::spaces(z, s.l_margin);
  for (int left = s.r_margin - nlen - 1; left > 0; left -= kRuleLen)
    z.outfile->write(kRule, static_cast<std::size_t>(left < kRuleLen ? left : kRuleLen));
  z.outfile->write(num, static_cast<std::size_t>(nlen));
  linetext::endline(z);
  z.pg.pp_num = static_cast<int16_t>(z.pg.pp_num + 1);
}

void strtobrlnum(char* string) {
  for (char* p = string; *p; ++p) *p = static_cast<char>(tobnum(static_cast<unsigned char>(*p)));
}

int16_t tobnum(int16_t ch) {
  if (ch >= '1' && ch <= '9') return static_cast<int16_t>('a' + (ch - '1'));
  if (ch == '0') return 'j';
  return ch;
}

void dopagewait(Zan& z) {
  con::Console& c = z.con;
  // The finished page goes out before the pause, so that an embosser has it
  // all while the paper is changed.
  z.outfile->flush();
  int x = c.wherex();
  int y = c.wherey();
  c.gotoxy(1, 25);
  c.cputs("Page wait: press a key to resume; (c=continuous): ");
  c.flush();
  int key = c.getch();
  if (key == 0) c.getch();  // the second half of an extended key
  if (key == 'c' || key == 'C') z.set.pagewait = 0;
  c.gotoxy(1, 25);
  c.clreol();
  c.gotoxy(x, y);
  c.flush();
}

}  // namespace zan
