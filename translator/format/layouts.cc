// Centred lines, hanging indent and first-line indent.  Each input line is
// complete in itself: every line of it is ended and nothing stays pending.
#include "translator/format/layouts.h"

#include "translator/format/linetext.h"

namespace zan {

using linetext::Text;

namespace {

// What every layout does first: the text loses its leading spaces and starts
// on a fresh line.
Text start(LayoutContext& lay, Text t) {
  t.strip();
  endpending(lay);
  return t;
}

// Where the lines of a layout start and how wide they are: margin spaces,
// then extra spaces, then at most width cells of text.
struct Lines {
  int margin;
  int extra;
  int width;
};

// Writes the first b characters (or the whole text when it is shorter) at
// the start the layout gives and ends the line.
void line(LayoutContext& lay, const Lines& at, Text t, int b) {
  // Each of the two counts of spaces writes nothing when it is negative.
  linetext::line(lay, (at.margin > 0 ? at.margin : 0) + (at.extra > 0 ? at.extra : 0), t, b);
}

int cut(const Text& t, int w) {
  int b = linetext::breakat(t, w);
  return b == 0 ? w : b;  // a word longer than the line is cut
}

// The first line and the following lines of one input line, each with its
// own start and width; hanging indent and first-line indent differ only in
// which of the two is the indented one.
void twowidths(LayoutContext& lay, Text t, const Lines& first, const Lines& rest) {
  t = start(lay, t);
  int b = cut(t, first.width);
  line(lay, first, t, b);
  if (t.len > first.width) {
    for (;;) {
      t.drop(b);
      t.strip();
      if (t.len <= rest.width) break;
      b = cut(t, rest.width);
      line(lay, rest, t, b);
    }
    if (t.len > 0) line(lay, rest, t, t.len);
  }
}

}  // namespace

void indentout(LayoutContext& lay, Text t) {
  const LayoutOptions& s = lay.opt;
  twowidths(lay, t, Lines{s.l_margin, 0, linetext::width(s.r_margin)},
            Lines{s.l_margin + s.indentsize, 0, linetext::width(s.r_margin - s.indentsize)});
}

void outdentout(LayoutContext& lay, Text t) {
  const LayoutOptions& s = lay.opt;
  twowidths(lay, t, Lines{s.l_margin, s.indentsize, linetext::width(s.r_margin - s.indentsize)},
            Lines{s.l_margin, 0, linetext::width(s.r_margin)});
}

void centerline(LayoutContext& lay, Text t) {
  const LayoutOptions& s = lay.opt;
  const int w = linetext::width(s.r_margin);
  t = start(lay, t);
  // Each piece is centred by its own length; the extra cell of an odd
  // difference falls after the text and is not written.
  while (t.len > w) {
    int b = cut(t, w);
    line(lay, Lines{s.l_margin + (w - b) / 2, 0, w}, t, b);
    t.drop(b);
    t.strip();
  }
  line(lay, Lines{s.l_margin + (w - t.len) / 2, 0, w}, t, t.len);
}

}  // namespace zan
