// The line scanner.  It walks inbuf from iptr, writes the characters between
// words and the numbers itself, and hands each word to translateword.
#include "translator/engine/scanner.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/engine/accents.h"
#include "translator/engine/charclass.h"
#include "translator/engine/tables.h"
#include "translator/engine/wordtran.h"
#include "translator/format/outline.h"
#include "translator/format/pages.h"
#include "translator/format/tilde.h"

namespace zan {
namespace {

constexpr unsigned char at(const Zan& z, int i) {
  return static_cast<unsigned char>(z.in.inbuf[i]);
}

bool digit_at(const Zan& z, int i) { return i < z.in.ibuflen && isdigitchar(at(z, i)); }

// The punctuation table as a direct map from print character to braille
// (0 where punc has no row), built from punc so that its first-match order
// holds.
struct PuncMap {
  char to[256] = {};
  constexpr PuncMap() {
    for (int i = 0; punc[i].print != 0; ++i) {
      unsigned char c = static_cast<unsigned char>(punc[i].print);
      if (to[c] == 0) to[c] = punc[i].braille;
    }
  }
};
constexpr PuncMap kPunc;

// A form feed when print pages follow form feeds ("/ppn=f").  Returns true
// when the form feed has been dealt with and is dropped; false when it goes on
// to be written as a control character.
bool formfeed(Zan& z) {
  if (z.out.midline == 1) {
    // The pending line is ended and the print-page indicator written.
    z.out.midline = 0;
    newline(z);
    linesent(z);
    newprintpage(z);
    linesent(z);
    return true;
  }
  if (z.set.stripff) return true;
  // The braille page is run up to its end.  Only a paginated run counts
  // lines, and the count wraps within 16 bits, so this ends.
  if (z.set.pagination) {
    for (int32_t n = 0; z.pg.l_count != 0 && n <= 0x10000; ++n) linesent(z);
  }
  return false;
}

// A tab; false when it is to be written as a control character.
bool tab(Zan& z) {
  if (z.set.t_columns == 1) {
    // Column mode: to the next multiple of tabstops.  A width below 1 gives
    // a single space.  A full output line refuses characters, so the loop
    // also stops when optr no longer moves.
    outchr(z, ' ');
    int16_t width = z.set.tabstops;
    if (width < 1) return true;
    while (z.out.optr % width != 0) {
      int16_t before = z.out.optr;
      outchr(z, ' ');
      if (z.out.optr == before) break;
    }
    return true;
  }
  if (z.set.format == 1 && z.set.tabsize > 0) {
    for (int16_t i = 0; i < z.set.tabsize && z.out.optr < OutputLine::kSize - 1; ++i) outchr(z, ' ');
    return true;
  }
  return false;
}

}  // namespace

void stripblanks(Zan& z) {
  while (z.in.iptr < z.in.ibuflen && z.in.inbuf[z.in.iptr] == ' ') ++z.in.iptr;
}

void translateline(Zan& z) {
  if (z.set.nostrip == 0) stripblanks(z);
  while (z.in.iptr < z.in.ibuflen) {
    copywhitespace(z);
    if (z.in.iptr >= z.in.ibuflen) break;
    if (isdigitchar(at(z, z.in.iptr))) {
      numberhandler(z);
    } else {
      translateword(z);
    }
  }
}

namespace {

// The stretch between words character by character, by the general rules.
// Kept out of line, so that the short stretches copywhitespace takes in one
// step do not pay for it.
[[gnu::noinline]] void copystretch(Zan& z) {
  int lastkey = -1;  // no character has this value
  uint16_t same = 0;
  uint16_t spc = 0;
  ScanFlags& f = z.eng.scan;
  const Settings& s = z.set;
  while (z.in.iptr < z.in.ibuflen) {
    unsigned char ch = at(z, z.in.iptr);
    if (isletter(ch) || isdigitchar(ch)) return;
    ++z.in.iptr;

    // Repeated-symbol filter: a run of one character is cut to repeat_value.
    if (ch == lastkey && s.philter) {
      ++same;
      if (same >= static_cast<uint16_t>(s.repeat_value)) continue;
    } else if (ch != lastkey) {
      same = 0;
    }
    lastkey = ch;

    if (ch == '.' && digit_at(z, z.in.iptr)) {
      // Decimal point before a number: the number sign comes first.
      outchr(z, '#');
      outchr(z, '.');
      f.pointflag = 1;
      continue;
    }
    if (ch == '~' && s.cmds) {
      dotildeprocessing(z);
      continue;
    }
    f.apost = ch == '\'' ? 1 : 0;
    if (ch >= 0x80 && z.in.unmapped != 0) {
      // A character of a decoded text that has no braille: the
      // placeholder, never dropped and never the byte itself.
      for (const char* p = kNoBraille; *p; ++p) outchr(z, *p);
      spc = 0;
      continue;
    }

    if (ch == '\f' && s.pp_flag == 2 && formfeed(z)) continue;
    if (ch == '\t' && tab(z)) continue;

    if (ch < 0x20 && s.stripcnt) continue;
    if (ch > '~' && s.stripgraphics) continue;
    if (ch < 0x20 || ch > 'z') {
      outchr(z, ch);
      continue;
    }
    if (ch == ' ') {
      if (spc >= static_cast<uint16_t>(s.maxspace)) continue;
      outchr(z, ' ');
      ++spc;
      continue;
    }
    spc = 0;
    if (char b = kPunc.to[ch]; b != 0) {
      outchr(z, b);
      continue;
    }
    switch (ch) {
      case '"':
        quotehandler(z);
        break;
      case '$':
        outchr(z, '4');
        outchr(z, '#');
        if (digit_at(z, z.in.iptr)) f.pointflag = 1;
        break;
      case '=':
        outchr(z, '.');
        outchr(z, 'k');
        break;
      case '[':
      case ']':
        outchr(z, s.brackets ? '7' : ch);
        break;
      default:
        // No braille for it: copied, after the "do not translate" symbol
        // when that is enabled.
        if (s.donottranslate == 0) outchr(z, '`');
        outchr(z, ch);
        break;
    }
  }
}

}  // namespace

void copywhitespace(Zan& z) {
  ScanFlags& f = z.eng.scan;
  const Settings& s = z.set;
  // The usual stretches between words in one step: one space, or one sign
  // of the punctuation table with or without a space after it, before a
  // letter or a digit.  The general rules of copystretch would pass each
  // character through the repeat filter (two different characters always
  // pass), set apost for the last one, write the sign's braille, and write
  // the space unless maxspace is 0.  A full stop before a digit is a
  // decimal point, and is left to them.
  {
    const int i = z.in.iptr;
    const int len = z.in.ibuflen;
    auto wordstart = [&](int k) { return k < len && (isletter(at(z, k)) || isdigitchar(at(z, k))); };
    const unsigned char c = i < len ? at(z, i) : 0;
    if (c == ' ' && wordstart(i + 1)) {
      z.in.iptr = static_cast<int16_t>(i + 1);
      f.apost = 0;
      if (s.maxspace != 0) outchr(z, ' ');
      return;
    }
    if (const char b = kPunc.to[c]; b != 0 && !(c == '.' && digit_at(z, i + 1))) {
      if (wordstart(i + 1)) {
        z.in.iptr = static_cast<int16_t>(i + 1);
        f.apost = c == '\'' ? 1 : 0;
        outchr(z, b);
        return;
      }
      if (i + 1 < len && at(z, i + 1) == ' ' && wordstart(i + 2)) {
        z.in.iptr = static_cast<int16_t>(i + 2);
        f.apost = 0;
        outchr(z, b);
        if (s.maxspace != 0) outchr(z, ' ');
        return;
      }
    }
  }
  copystretch(z);
}

void numberhandler(Zan& z) {
  ScanFlags& f = z.eng.scan;
  if (f.pointflag) {
    f.pointflag = 0;  // "$" or the decimal point wrote the number sign
  } else {
    outchr(z, '#');
  }
  while (z.in.iptr < z.in.ibuflen) {
    unsigned char ch = at(z, z.in.iptr);
    if (isletter(ch)) {
      if (z.in.iptr > 0 && isdigitchar(at(z, z.in.iptr - 1))) {
        f.lettersign = 1;
        outchr(z, ';');
      }
      return;
    }
    if (isdigitchar(ch)) {
      ++z.in.iptr;
      outchr(z, braille_digit(ch));
      continue;
    }
    if (ch == '.' && digit_at(z, z.in.iptr + 1)) {
      outchr(z, '.');
      ++z.in.iptr;
      continue;
    }
    copywhitespace(z);
    if (digit_at(z, z.in.iptr)) {
      if (f.pointflag) {
        f.pointflag = 0;
      } else if (z.in.iptr > 0 && at(z, z.in.iptr - 1) == ' ') {
        outchr(z, '#');  // a new number after a space
      }
    }
  }
}

void quotehandler(Zan& z) {
  int16_t& qt = z.eng.scan.qt;
  qt = qt ? 0 : 1;
  outchr(z, qt == 0 ? '8' : '0');
}

void getword(Zan& z, char* word) {
  ++z.run.wordcount;
  // Capitals first, then small letters: a capital after a small letter
  // starts the next word (McDonald: Mc, Donald).  At most 40 letters.
  const unsigned char* in = reinterpret_cast<const unsigned char*>(z.in.inbuf);
  const int start = z.in.iptr;
  const int left = z.in.ibuflen - start;
  const int max = left < 40 ? (left < 0 ? 0 : left) : 40;
  int n = 0;
  bool caps = true;  // still among the capitals that open the word
#if defined(__SSE2__)
  if (InputLine::kSize - start >= 16) {
    // Most words end within sixteen bytes: both letter classes of the
    // first sixteen are found at once, and the word is stored whole, with
    // zero bytes after it (the buffer holds 41).
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + start));
    const __m128i top = _mm_set1_epi8(-128 + 26);  // 'A'..'Z' or 'a'..'z' moved to -128..-103
    const unsigned upper = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(0x80 - 'A')), top)));
    const unsigned lower = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(0x80 - 'a')), top)));
    const int c = __builtin_ctz(~upper);  // at most 16: the high bits are set
    n = c + __builtin_ctz(~lower >> c);
    if (n > 16) n = 16;
    if (n > max) n = max;
    caps = c >= n;
    const __m128i iota = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i keep = _mm_cmplt_epi8(iota, _mm_set1_epi8(static_cast<char>(n)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(word), _mm_and_si128(v, keep));
    if (n < 16 || n == max) {
      word[n] = 0;
      z.in.iptr = static_cast<int16_t>(start + n);
      return;
    }
  }
#endif
  // A long word, or one near the end of the buffer: letter by letter.
  if (caps) {
    while (n < max && isupperletter(in[start + n])) {
      word[n] = static_cast<char>(in[start + n]);
      ++n;
    }
  }
  while (n < max && islowerletter(in[start + n])) {
    word[n] = static_cast<char>(in[start + n]);
    ++n;
  }
  word[n] = 0;
  z.in.iptr = static_cast<int16_t>(start + n);
}

void outcapital(Zan& z, const char* word) {
  if (!isupperletter(static_cast<unsigned char>(word[0]))) return;
  outchr(z, ',');
  if (isupperletter(static_cast<unsigned char>(word[1]))) outchr(z, ',');
}

void translate_text_line(Zan& z, const char* line, int len) {
  int n = 0;
  int limit = len < InputLine::kSize - 1 ? len : InputLine::kSize - 1;
  while (n < limit && line[n] != 0) {
    z.in.inbuf[n] = line[n];
    ++n;
  }
  while (n > 0 && z.in.inbuf[n - 1] == ' ') --n;
  z.in.inbuf[n] = 0;
  z.in.ibuflen = static_cast<int16_t>(n);
  z.in.iptr = 0;
  z.out.optr = 0;
  z.out.outbuf[0] = 0;
  translateline(z);
}

}  // namespace zan
