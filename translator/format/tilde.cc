// Tilde commands in the text ("/te"): a "~" and one command character, at
// the start of an input line or between its words.
#include "translator/format/tilde.h"

#include "translator/format/linetext.h"
#include "translator/format/outline.h"
#include "translator/run/consoleio.h"

namespace zan {

namespace {

// The text before the command on this input line is laid out with the
// settings in force now; the rest of the line is collected afresh.
void flush(Zan& z) {
  if (z.out.outbuf[0] != '\0') sendline(z);
  z.out.optr = 0;
}

// Fills the current page with blank lines up to its end.  Each step is one
// whole line at the current line spacing, and the page is done when a step
// ends exactly at a page end.  When no step ever can (the spacing steps over
// the page end every time round), the fill stops at the first page end.
void fillpage(Zan& z) {
  const Settings& s = z.set;
  if (!s.pagination || z.pg.l_count == 0) return;
  const int page = s.pagelength == 0 ? 1 : s.pagelength;
  const int step = (s.linespacing < 1 ? 1 : s.linespacing) % page;
  int g = page, r = step;
  while (r != 0) {
    int t = g % r;
    g = r;
    r = t;
  }
  const bool reachable = static_cast<uint16_t>(z.pg.l_count) % g == 0;
  const int32_t before = z.pg.pages_written;
  while (z.pg.l_count != 0) {
    linetext::endline(z);
    if (!reachable && z.pg.pages_written != before) break;
  }
}

}  // namespace

void dotildeprocessing(Zan& z) {
  InputLine& in = z.in;
  if (in.iptr < 0 || in.iptr >= in.ibuflen || in.inbuf[in.iptr] == '\0') return;
  const char ch = in.inbuf[in.iptr++];
  RunState& run = z.run;
  Settings& s = z.set;

  switch (ch) {
    case '1':
      s.grade1 = 1;
      break;
    case '2':
      s.grade1 = 0;
      break;
    case 'b':
    case 'B':
      z.con.bell();
      z.con.flush();
      break;
    case 'c':
    case 'C':
      run.directive = 1;
      linetext::endpending(z);
      if (z.out.outbuf[0] != '\0') sendline(z);
      run.directive = 1;
      z.out.optr = 0;
      break;
    case 'f':
    case 'F':
      flush(z);
      linetext::endpending(z);
      fillpage(z);
      run.directive = 0;
      break;
    case 'i':
    case 'I':
      run.italix = run.italix ? 0 : 1;
      break;
    case 'l':
    case 'L':
      flush(z);
      linetext::endpending(z);
      s.indent = 1;
      s.outdent = 0;
      run.directive = 0;
      break;
    case 'n':
    case 'N':
      flush(z);
      z.out.midline = 0;
      z.out.len = 0;
      linetext::endline(z);
      break;
    case 'o':
    case 'O':
      s.indent = 0;
      s.outdent = 1;
      flush(z);
      linetext::endpending(z);
      break;
    case 'p':
    case 'P':
      flush(z);
      linetext::endpending(z);
      s.indent = 0;
      s.outdent = 0;
      run.directive = 0;
      break;
    case 't':
    case 'T':
      run.escape = 1;
      break;
    case 'u':
    case 'U':
      run.underline = run.underline ? 0 : 1;
      break;
    case 'w':
    case 'W':
      douserpause(z);
      break;
    default:
      // "~~" and a tilde before any other character give that character,
      // untranslated.
      outchr(z, static_cast<unsigned char>(ch));
      break;
  }
}

}  // namespace zan
