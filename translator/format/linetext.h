// The braille of an input line as the layouts cut it: a window on it that
// moves forward as pieces are written, so that a long line is never copied
// or shifted piece by piece.
#pragma once
#include <cstdint>
#include <cstring>

#include "translator/format/layout_context.h"
#include "translator/format/pages.h"

namespace zan::linetext {

struct Text {
  const char* s;
  int len;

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

// Where to break t so that the piece before the break fits in max cells:
// max when all of it fits, else the last space before position max, else 0.
inline int breakat(const Text& t, int max) {
  if (t.len <= max) return max;
  for (int i = max - 1; i >= 0; --i)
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
  if (b > 0) lay.outfile->write(t.s, static_cast<std::size_t>(b));
}

}  // namespace zan::linetext
