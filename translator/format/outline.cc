// The output line: breaking a line of finished braille into lines of the
// text width, the pending line that lets a paragraph run on into the next
// input line, and the blank-line limit.
#include "translator/format/outline.h"

#include "translator/format/layouts.h"
#include "translator/format/linetext.h"
#include "translator/format/pages.h"

namespace zan {

using linetext::Text;

void sendline(LayoutContext& lay, const char* braille, int size) {
  const Text t{braille, static_cast<int>(strnlen(braille, static_cast<std::size_t>(size)))};
  if (lay.opt.format) {
    if (lay.directive == 1)
      centerline(lay, t);
    else
      stringout(lay, t);
  } else {
    // Unformatted: the translated line as it stands, one output line per
    // input line, not counted for pages.
    linetext::put(lay, t, t.len);
    lay.outfile->putc('\n');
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
    linetext::spaces(lay, s.l_margin);
    linetext::put(lay, t, n);
    endline(lay);
    o.len = 0;
    return;
  }

  // The text first fills the line left pending by the previous input line,
  // right after its trailing space.
  if (o.midline) {
    int b = linetext::breakat(t, w - o.len);
    if (b > 0) {
      linetext::put(lay, t, b);
      o.midline = 0;
      endline(lay);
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
    linetext::spaces(lay, s.l_margin);
    linetext::put(lay, t, b);
    endline(lay);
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
