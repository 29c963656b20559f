// The output line: breaking a line of finished braille into lines of the
// text width, the pending line that lets a paragraph run on into the next
// input line, and the blank-line limit.
#include "translator/format/outline.h"

#include "translator/format/layouts.h"
#include "translator/format/linetext.h"
#include "translator/format/pages.h"

namespace zan {

using linetext::plainbytes;
using linetext::Text;

void linetext::linepieces(LayoutContext& lay, int margin, Text t, int b) {
  spaces(lay, margin);
  put(lay, t, b);
  endline(lay);
}

void sendline(LayoutContext& lay, const char* braille, int len, int size) {
  // The line ends at its first zero byte.  The length the caller gives is
  // taken when its terminator stands there and no byte before it is a
  // control character (a zero byte among them); such a line is written
  // without looking for line feeds in it.  Otherwise the line is measured.
  Text t{braille, 0};
  if (len >= 0 && len < size && braille[len] == '\0' && plainbytes(braille, len)) {
    t.len = len;
    t.plain = true;
  } else {
    t.len = static_cast<int>(strnlen(braille, static_cast<std::size_t>(size)));
  }
  if (lay.opt.format) {
    if (lay.directive == 1)
      centerline(lay, t);
    else
      stringout(lay, t);
  } else {
    // Unformatted: the translated line as it stands, one output line per
    // input line, not counted for pages.
    if (t.plain) {
      lay.outfile->plainline(0, t.s, static_cast<std::size_t>(t.len));
    } else {
      linetext::put(lay, t, t.len);
      lay.outfile->lineend();
    }
  }
}

void stringout(LayoutContext& lay, Text t) {
  OutputLine& o = lay.line;
  const LayoutOptions& s = lay.opt;
  const int w = linetext::width(s.r_margin);
  const int n = t.len;

  if (n == 0) {
    endpending(lay);
    // Once maxblank blank lines stand in a row, further empty lines are
    // dropped.  The count stops at the limit, so that a long run of empty
    // lines never wraps it round into writing blank lines again.
    if (o.blanks >= s.maxblank) return;
    ++o.blanks;
    endline(lay);
    o.len = 0;
    return;
  }

  o.blanks = 0;
  if (lay.indent_now == 1) {
    indentout(lay, t);
    return;
  }
  if (lay.outdent_now == 1) {
    outdentout(lay, t);
    return;
  }

  // A short line with nothing pending closes its paragraph at once.
  if (!o.midline && n < w) {
    linetext::line(lay, s.l_margin, t, n);
    o.len = 0;
    return;
  }

  // The text first fills the line left pending by the previous input line,
  // right after its trailing space.
  if (o.midline) {
    int b = linetext::breakat(t, w - o.len);
    if (b > 0) {
      o.midline = 0;
      linetext::line(lay, 0, t, b);
      t.drop(b);
    } else {
      o.midline = 0;
      endline(lay);
    }
    o.len = 0;
  }

  while (t.len >= w) {
    t.strip();
    int b = linetext::breakat(t, w);
    if (b == 0) b = w;  // a word longer than the line is cut
    linetext::line(lay, s.l_margin, t, b);
    t.drop(b);
  }

  t.strip();
  if (t.len > 0) {
    linetext::spaces(lay, s.l_margin);
    linetext::put(lay, t, t.len);
    lay.outfile->putc(' ');
    o.len = static_cast<int16_t>(t.len + 1);
    o.midline = 1;
  }

  // A line shorter than the width ends its paragraph: nothing stays pending.
  if (o.midline && n < w) {
    o.len = 0;
    o.midline = 0;
    endline(lay);
  }
}

}  // namespace zan
