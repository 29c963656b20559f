// The output line: breaking a line of finished braille into lines of the
// text width, the pending line that lets a paragraph run on into the next
// input line, and the blank-line limit.
#include "translator/format/outline.h"

#include "translator/format/layouts.h"
#include "translator/format/linetext.h"
#include "translator/format/pages.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zan {

using linetext::plainbytes;
using linetext::Text;

void linetext::linepieces(LayoutContext& lay, int margin, Text t, int b) {
  spaces(lay, margin);
  put(lay, t, b);
  endline(lay);
}

namespace {

// Writes the lines of t while it, including any spaces at its start, is at
// least w long; returns what is left.
Text fulllinepieces(LayoutContext& lay, Text t, int w) {
  while (t.len >= w) {
    t.strip();
    int b = linetext::breakat(t, w);
    if (b == 0) b = w;  // a word longer than the line is cut
    linetext::line(lay, lay.opt.l_margin, t, b);
    t.drop(b);
  }
  return t;
}

// Past its end a line has kSlack readable bytes, and the room reserved
// for its output kSlack bytes more: the copies move whole blocks.
constexpr int kSlack = 32;
// Lines longer than this are looked at for control characters before
// they are laid out (see directstringout).
constexpr int kLookFirst = 1024;

#if defined(__SSE2__)
inline __m128i load16(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store16(char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Bytes past the first n of sixteen made 0xFF: sixteen bytes of zero, then
// sixteen of 0xFF, read from 16 - n on.
constexpr unsigned char kPast[32] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Copies k cells, reading and writing up to kSlack bytes past the end of
// each.  low keeps, byte by byte, the smallest of the cells copied: a
// control character among them (a byte below 0x20) leaves one below 0x20.
// A line's piece is mostly up to 32 cells: two blocks of sixteen, whatever
// its length, with the bytes past it kept out of low.  The pieces of a
// text come in lengths a branch on them would often guess wrong.
[[gnu::always_inline]] inline void copycells(char* to, const char* from, int k, __m128i& low) {
  if (k <= 32) {
    const __m128i a = load16(from);
    const __m128i b = load16(from + 16);
    store16(to, a);
    store16(to + 16, b);
    const int ka = k < 16 ? k : 16;
    const char* const past = reinterpret_cast<const char*>(kPast) + 16;
    low = _mm_min_epu8(low, _mm_min_epu8(_mm_or_si128(a, load16(past - ka)),
                                         _mm_or_si128(b, load16(past - (k - ka)))));
    return;
  }
  int i = 0;
  for (; i + 16 < k; i += 16) {
    const __m128i v = load16(from + i);
    store16(to + i, v);
    low = _mm_min_epu8(low, v);
  }
  const __m128i v = load16(from + k - 16);
  store16(to + k - 16, v);
  low = _mm_min_epu8(low, v);
}

// Copies k cells, each line feed among them written as carriage return and
// line feed (as the writer writes the line feeds of a piece), and returns
// where they end; reads and writes up to 31 bytes past them.  A line feed
// stands in a text read by carriage returns ("/rtn"), once in some five
// output lines: 32 cells without one are two moves.  Not inlined: the
// usual line's code is not to grow by it.
[[gnu::noinline]] char* copyfeedsslow(char* to, const char* from, int k) {
  const __m128i lf = _mm_set1_epi8('\n');
  for (int i = 0; i < k; i += 32) {
    const char* const block = from + i;
    const int take = k - i < 32 ? k - i : 32;
    const __m128i a = load16(block);
    const __m128i b = load16(block + 16);
    unsigned m = (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, lf))) |
                  static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, lf))) << 16) &
                 (take == 32 ? ~0u : (1u << take) - 1);
    if (m == 0) {
      store16(to, a);
      store16(to + 16, b);
      to += take;
      continue;
    }
    // The cells before each line feed, sixteen at a time, then its two
    // bytes; then the cells after the last.
    int done = 0;
    while (m != 0) {
      const int j = __builtin_ctz(m);
      m &= m - 1;
      for (int q = done; q < j; q += 16) store16(to + (q - done), load16(block + q));
      to += j - done;
      *to++ = '\r';
      *to++ = '\n';
      done = j + 1;
    }
    for (int q = done; q < take; q += 16) store16(to + (q - done), load16(block + q));
    to += take - done;
  }
  return to;
}

// The usual piece of copyfeeds, up to 32 cells and no line feed among
// them, in two moves; any other out of line.
inline char* copyfeeds(char* to, const char* from, int k) {
  if (k <= 32) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i a = load16(from);
    const __m128i b = load16(from + 16);
    const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, lf))) |
                       static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, lf))) << 16;
    if ((m & (k == 32 ? ~0u : (1u << k) - 1)) == 0) {
      store16(to, a);
      store16(to + 16, b);
      return to + k;
    }
  }
  return copyfeedsslow(to, from, k);
}

// k cells from "from" to "to", returning where they end: as copycells
// copies them for the usual line (low: see there), or, kFeeds, as
// copyfeeds does for a line that may hold line feeds.
template <bool kFeeds>
[[gnu::always_inline]] inline char* copypiece(char* to, const char* from, int k, __m128i& low) {
  if constexpr (kFeeds) return copyfeeds(to, from, k);
  copycells(to, from, k, low);
  return to + k;
}

// Whether the cells copied held a control character: a byte of low whose
// larger with 0x1F is 0x1F.
inline bool anyset(__m128i low) {
  const __m128i limit = _mm_set1_epi8(0x1F);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(low, limit), limit)) != 0;
}

// m blanks (m > 0), sixteen at a time, writing up to fifteen past them.
inline char* blanks(char* to, int m) {
  const __m128i blank = _mm_set1_epi8(' ');
  for (int i = 0; i < m; i += 16) store16(to + i, blank);
  return to + m;
}

inline char* lineend(char* to) {
  // Carriage return and line feed in one store (the machines with these
  // instructions store the low byte first).
  const uint16_t crlf = '\r' | '\n' << 8;
  std::memcpy(to, &crlf, 2);
  return to + 2;
}

// The end of a line written straight into the buffer.  In braille pages
// the line is counted at once, as endline counts it; when it fills the
// page, what has been written goes to the writer first, since the page end
// writes after it, and the room for the rest is taken again (most bytes,
// no more than the room first taken).
template <bool kPaged>
[[gnu::always_inline]] inline char* ended(LayoutContext& lay, char* d, std::size_t most) {
  d = lineend(d);
  if constexpr (kPaged) {
    if (countline(lay)) {
      lay.outfile->commit(d);
      pagefull(lay);
      d = lay.outfile->reserve(most);
    }
  }
  return d;
}

// The full lines of the text from p to end, written from d on while the
// text left is at least w cells; returns where they end.  The text runs to
// the line's end, where its terminator stops the skipping of spaces.
// kUsual: w is at least sixteen and m is 0.  kFeeds: the text may hold line
// feeds, copied by copyfeeds.
template <bool kUsual, bool kPaged, bool kFeeds = false>
[[gnu::always_inline]] inline char* fulllines(LayoutContext& lay, std::size_t most, const char*& p,
                                              const char* end, char* d, int w, int m,
                                              __m128i& bad) {
  const __m128i blank = _mm_set1_epi8(' ');
  int skip = 0;  // 1 when p stands on the space a line was broken at
  while (end - p >= w) {
    p += skip;
    while (*p == ' ') ++p;
    const int left = static_cast<int>(end - p);
    int k = left;  // all of it fits
    skip = 0;
    if (left > w) {
      // The last space before position w, else a cut after w cells; for
      // a width of sixteen or more looked for first among the sixteen
      // cells before the width.
      k = 0;
      if (kUsual || w >= 16) {
        const unsigned sp =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(p + w - 16), blank)));
        if (sp != 0) k = w - 16 + linetext::highestbit(sp);
      }
      if (k == 0) k = linetext::breakat(Text{p, left}, w);
      skip = k != 0;
      if (k == 0) k = w;  // a word longer than the line is cut
    }
    if (!kUsual && m > 0) d = blanks(d, m);
    d = ended<kPaged>(lay, copypiece<kFeeds>(d, p, k, bad), most);
    p += k;
  }
  return d;
}

// The full lines of the text from p to end, as fulllines writes them, for
// a width of 16 to 16 * kBlocks cells, each after m blanks of margin.  A
// line that is broken is copied as the kBlocks blocks of sixteen cells from
// its start, whatever its length: the bytes past its break are written over
// by its line end and the next line.  Its cells are looked at for control
// characters as its first kBlocks - 1 blocks and the sixteen cells before
// the width, which the search for the break loads anyway; those cover the
// line to its width, all of it text, and so every cell written in turn.
template <int kBlocks, bool kPaged>
[[gnu::always_inline]] inline char* blocklines(LayoutContext& lay, std::size_t most,
                                               const char*& p, const char* end, char* d, int w,
                                               int m, __m128i& bad) {
  const __m128i blank = _mm_set1_epi8(' ');
  // The cells of the last block but one that lie before the sixteen before
  // the width, as bits.
  const unsigned before = (1u << (w - 16 * (kBlocks - 1))) - 1;
  // A line broken at a space leaves p on it, and the next line passes
  // over it with the spaces at its start.
  while (end - p >= w) {
    while (*p == ' ') ++p;
    const int left = static_cast<int>(end - p);
    if (m > 0) d = blanks(d, m);
    if (left <= w) {
      // All of it fits (spaces at its start made it shorter than the
      // width): the last of the full lines.
      copycells(d, p, left, bad);
      d = ended<kPaged>(lay, d + left, most);
      p = end;
      break;
    }
    // The text goes on past the width: every block read lies before
    // end + 16, which the line's slack makes readable.
    __m128i v[kBlocks];
    for (int i = 0; i < kBlocks; ++i) v[i] = load16(p + 16 * i);
    const __m128i last = load16(p + w - 16);
    const unsigned sp = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(last, blank)));
    // The line starts with a cell that is no space, so that a space found
    // breaks it after one cell at least.
    int k = w;  // a word longer than the line is cut
    if (sp != 0) {
      k = w - 16 + linetext::highestbit(sp);
    } else {
      // No space among those cells: the last one before them, in the
      // blocks already loaded (those cells are the first before bits of
      // the last block but one, and the blocks before that).
      const unsigned lo = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[0], blank)));
      unsigned found = 0;  // bit b: a space b cells on from `from`
      int from = 0;
      if constexpr (kBlocks == 2) {
        found = lo & before;
      } else {
        static_assert(kBlocks == 3);
        found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[1], blank))) & before;
        from = 16;
        if (found == 0) {
          found = lo;
          from = 0;
        }
      }
      if (found != 0) k = from + linetext::highestbit(found);
    }
    __m128i low = last;
    for (int i = 0; i < kBlocks; ++i) store16(d + 16 * i, v[i]);
    for (int i = 0; i + 1 < kBlocks; ++i) low = _mm_min_epu8(low, v[i]);
    bad = _mm_min_epu8(bad, low);
    d = ended<kPaged>(lay, d + k, most);
    p += k;
  }
  return d;
}

#endif

// The usual input line: a paragraph line at single spacing.  It is laid
// out as stringout lays it out, in one pass that finds each break and
// copies the cells straight into the writer's buffer, looking at them for
// control characters on the way.  Nothing is kept until the whole line is
// done: when a byte turns out to be a control character (a line feed to
// be made a line end, a zero byte that ends the line) nothing has been
// written or changed, and false sends the line the measured way.  In
// braille pages, where each line is counted and may end a page as it is
// written, the whole line is looked at first.  The n bytes of the line and
// kSlack more are readable.  kBlocks, when not 0: the caller found no
// margin and a width blocklines<kBlocks> takes.  kFeeds: a line without
// pages whose control characters, zero bytes apart, are written as the
// writer writes them, each line feed as a line end within the cells.
template <bool kPaged, int kBlocks = 0, bool kFeeds = false>
bool directstringout(LayoutContext& lay, const char* text, int n) {
#if defined(__SSE2__)
  static_assert(!kFeeds || (!kPaged && kBlocks == 0));
  const LayoutOptions& s = lay.opt;
  if (n == 0 || lay.indent_now == 1 || lay.outdent_now == 1 || s.linespacing > 1) return false;
  const int w = linetext::width(s.r_margin);
  const int m = kBlocks == 0 && s.l_margin > 0 ? s.l_margin : 0;
  // Every line but the last of the full lines takes at least one cell of
  // the text; each line adds its margin and line end; the pending line a
  // space; the copies write up to kSlack bytes past their end, and the
  // lines copied in whole blocks (blocklines) up to 47.  A line feed takes
  // two bytes.
  const std::size_t most = static_cast<std::size_t>(n) * (kFeeds ? 2 : 1) +
                           (static_cast<std::size_t>(n) + 4) * (static_cast<std::size_t>(m) + 2) +
                           kSlack + 48;
  // A long line is looked at whole first: a control character in it (as
  // the line feeds of a text read with "/rtn") is then found among its
  // first cells, not after all of it has been laid out for nothing.
  if (!kFeeds && (kPaged || n > kLookFirst) && !plainbytes(text, n)) return false;
  char* d = lay.outfile->reserve(most);
  if (d == nullptr) return false;
  // The smallest of the cells copied, byte by byte (see copycells).
  __m128i bad = _mm_set1_epi8(static_cast<char>(0xFF));
  const char* p = text;
  const char* const end = text + n;
  // Whether this line, shorter than the width, ends its paragraph.
  const bool closes = n < w;

  if (!lay.line.midline && closes) {
    if (m > 0) d = blanks(d, m);
    d = copypiece<kFeeds>(d, p, n, bad);
    if (!kFeeds && !kPaged && anyset(bad)) return false;
    d = ended<kPaged>(lay, d, most);
    lay.outfile->commit(d);
    lay.line.len = 0;
    lay.line.blanks = 0;
    return true;
  }
  if (lay.line.midline) {
    // The text first fills the pending line, right after its space: all
    // of it, up to its last space before the line's end, or none of it.
    const int max = w - lay.line.len;
    int k = 0;
    if (n <= max) {
      k = n;
    } else if (max >= 0 && max < 32) {
      // The spaces of its first 32 cells, those from max on left out; one
      // at the start (k 0) breaks as none does.
      const __m128i blank = _mm_set1_epi8(' ');
      const unsigned sp =
          (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(p), blank))) |
           static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(p + 16), blank))) << 16) &
          ((1u << max) - 1);
      k = linetext::highestbit(sp | 1);
    } else {
      k = linetext::breakat(Text{p, n}, max);
    }
    d = copypiece<kFeeds>(d, p, k, bad);
    p += k;
    if constexpr (kPaged) lay.line.midline = 0;  // the page end may look
    d = ended<kPaged>(lay, d, most);
  }
  // The full lines; widths of 16 to 48 cells without a margin, the usual
  // ones, have loops of their own, and so have the wider lines without
  // one and, without pages, those of 16 to 32 cells with one.
  if constexpr (kFeeds)
    d = fulllines<false, false, true>(lay, most, p, end, d, w, m, bad);
  else if constexpr (kBlocks > 0)
    d = blocklines<kBlocks, kPaged>(lay, most, p, end, d, w, 0, bad);
  else if (w >= 16 && w <= 32 && m == 0)
    d = blocklines<2, kPaged>(lay, most, p, end, d, w, 0, bad);
  else if (w >= 16 && w <= 48 && m == 0)
    d = blocklines<3, kPaged>(lay, most, p, end, d, w, 0, bad);
  else if (!kPaged && w >= 16 && w <= 32)
    d = blocklines<2, kPaged>(lay, most, p, end, d, w, m, bad);
  else if (w >= 16 && m == 0)
    d = fulllines<true, kPaged>(lay, most, p, end, d, w, 0, bad);
  else
    d = fulllines<false, kPaged>(lay, most, p, end, d, w, m, bad);
  while (*p == ' ') ++p;
  // The rest is left pending, unless the line ends its paragraph.
  int16_t pending = 0;
  if (p < end) {
    const int k = static_cast<int>(end - p);
    if (m > 0) d = blanks(d, m);
    d = copypiece<kFeeds>(d, p, k, bad);
    *d++ = ' ';
    pending = static_cast<int16_t>(k + 1);
    if (closes) d = ended<kPaged>(lay, d, most);
  }
  if (!kFeeds && !kPaged && anyset(bad)) return false;
  lay.outfile->commit(d);
  const bool stays = pending > 0 && !closes;
  lay.line.midline = stays ? 1 : 0;
  lay.line.len = stays ? pending : 0;
  lay.line.blanks = 0;
  return true;
#else
  (void)lay;
  (void)text;
  (void)n;
  return false;
#endif
}

// Every line but the usual one: laid out in pieces, each written as plain
// text when no byte of the line is a control character, else searched for
// line feeds.  Kept out of sendline, which the usual line then enters and
// leaves at little cost.
[[gnu::noinline]] void sendpieces(LayoutContext& lay, const char* braille, int len, int size,
                                  bool known) {
  Text t{braille, 0};
  if (known && plainbytes(braille, len)) {
    t.len = len;
    t.plain = true;
  } else {
    t.len = static_cast<int>(strnlen(braille, static_cast<std::size_t>(size)));
    // A line with control characters, the line feeds of a text read by
    // carriage returns above all, laid out as the usual line is, its line
    // feeds written as the writer writes them.
    if (lay.opt.format && lay.directive != 1 && !lay.opt.pagination &&
        t.len <= size - kSlack && directstringout<false, 0, true>(lay, braille, t.len))
      return;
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

}  // namespace

[[gnu::noinline]] void sendline(LayoutContext& lay, const char* braille, int len, int size) {
  // The line ends at its first zero byte.  The length the caller gives is
  // taken when its terminator stands there and no byte before it is a
  // control character (a zero byte among them); such a line is written
  // without looking for line feeds in it.  Otherwise the line is measured.
  const bool known = len >= 0 && len < size && braille[len] == '\0';
  const LayoutOptions& s = lay.opt;
  if (known && len <= size - kSlack && s.format && lay.directive != 1) {
    // The usual page of text, no margin and a width of 16 to 32 cells, has
    // a layout of its own.
    if (s.pagination ? directstringout<true>(lay, braille, len)
        : s.l_margin <= 0 && s.r_margin >= 16 && s.r_margin <= 32
            ? directstringout<false, 2>(lay, braille, len)
            : directstringout<false>(lay, braille, len))
      return;
  }
  sendpieces(lay, braille, len, size, known);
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

  t = fulllinepieces(lay, t, w);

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
