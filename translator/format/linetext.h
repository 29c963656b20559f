// The braille of an input line as the layouts cut it: a window on it that
// moves forward as pieces are written, so that a long line is never copied
// or shifted piece by piece.
#pragma once
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/format/layout_context.h"
#include "translator/format/pages.h"

namespace zan::linetext {

struct Text {
  const char* s;
  int len;
  // No byte of it is a control character, a line feed above all: it is
  // written as it stands, without the search for line feeds to turn into
  // line ends.
  bool plain = false;

  // Drops the spaces that start the text.
  void strip() {
    while (len > 0 && *s == ' ') {
      ++s;
      --len;
    }
  }
  // The text becomes the characters from position b on (nothing when b is
  // at or past its end).
  void drop(int b) {
    if (b >= len) b = len;
    s += b;
    len -= b;
  }
};

// The place of the highest set bit of m (m not 0).  Written so that it is
// one instruction: the break a line ends at is waited for by the next.
[[gnu::always_inline]] inline int highestbit(unsigned m) { return 31 ^ __builtin_clz(m); }

// Where to break t so that the piece before the break fits in max cells:
// max when all of it fits, else the last space before position max, else 0.
[[gnu::always_inline]] inline int breakat(const Text& t, int max) {
  if (t.len <= max) return max;
  int i = max;  // positions from i on hold no space
#if defined(__SSE2__)
  // Sixteen cells at a time, backwards; the first block that holds a space
  // gives the last one in its highest bit.  The text is longer than max,
  // so every byte looked at is in it.
  const __m128i blank = _mm_set1_epi8(' ');
  for (; i >= 16; i -= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.s + i - 16));
    const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
    if (m != 0) return i - 16 + highestbit(m);
  }
  // The first cells (or a short width): the first sixteen, those from i
  // on left out.
  if (i > 0 && t.len >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.s));
    const unsigned m =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank))) & ((1u << i) - 1);
    return m != 0 ? highestbit(m) : 0;
  }
#endif
  while (--i >= 0)
    if (t.s[i] == ' ') return i;
  return 0;
}

// A width used for breaking is never below one cell, so that every pass of
// a breaking loop moves on and no text is lost.
inline int width(int w) { return w < 1 ? 1 : w; }

inline void spaces(LayoutContext& lay, int n) { lay.outfile->spaces(n); }

// The first b characters of t (all of it when b reaches past its end).
inline void put(LayoutContext& lay, const Text& t, int b) {
  if (b > t.len) b = t.len;
  if (b <= 0) return;
  if (t.plain)
    lay.outfile->writeplain(t.s, static_cast<std::size_t>(b));
  else
    lay.outfile->write(t.s, static_cast<std::size_t>(b));
}

// True when none of the n bytes at s is a control character (below 0x20):
// one look at each byte, sixteen at a time where the machine can.
inline bool plainbytes(const char* s, int n) {
#if defined(__SSE2__)
  if (n >= 16) {
    // The smallest byte seen, byte by byte: below 0x20 when a control
    // character was among them.  A byte below 0x20 is one whose larger
    // with 0x1F is 0x1F.
    const __m128i limit = _mm_set1_epi8(0x1F);
    auto none = [limit](__m128i low) {
      return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(low, limit), limit)) == 0;
    };
    auto at = [s](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)); };
    // The last bytes, overlapping those seen by the blocks before them.
    __m128i low = at(n - 16);
    int i = 0;
    // Sixty-four at a time, looking after each: a long line with a line
    // feed near its start (a text read with "/rtn") is not read through.
    for (; i + 64 <= n; i += 64) {
      low = _mm_min_epu8(low, _mm_min_epu8(_mm_min_epu8(at(i), at(i + 16)),
                                           _mm_min_epu8(at(i + 32), at(i + 48))));
      if (!none(low)) return false;
    }
    for (; i + 16 <= n; i += 16) low = _mm_min_epu8(low, at(i));
    return none(low);
  }
#endif
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) < 0x20) return false;
  return true;
}

// Writes margin blanks and the first b characters of t (all of it when b
// reaches past its end), and ends the line: a counted line end at the
// current line spacing.  The usual line, plain text at single spacing,
// goes to the writer in one piece.
void linepieces(LayoutContext& lay, int margin, Text t, int b);
inline void line(LayoutContext& lay, int margin, Text t, int b) {
  if (t.plain && lay.opt.linespacing <= 1 && b >= 0) {
    if (b > t.len) b = t.len;
    lay.outfile->plainline(margin, t.s, static_cast<std::size_t>(b));
    linesent(lay);
    return;
  }
  linepieces(lay, margin, t, b);
}

}  // namespace zan::linetext
