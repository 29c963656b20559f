// The line scanner.  It walks inbuf from iptr, writes the characters between
// words and the numbers itself, and hands each word to translateword.  At
// what the run must lay out or carry out it stops, keeping what it needs to
// go on from there exactly as if it had not stopped.
#include "translator/engine/scanner.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/braille/numbers.h"
#include "translator/engine/accents.h"
#include "translator/engine/brailleline.h"
#include "translator/engine/charclass.h"
#include "translator/engine/joinedwords.h"
#include "translator/engine/tables.h"
#include "translator/engine/wordcache.h"
#include "translator/engine/wordtran.h"

namespace zan {
namespace {

constexpr unsigned char at(const EngineContext& e, int i) {
  return static_cast<unsigned char>(e.in.inbuf[i]);
}

bool digit_at(const EngineContext& e, int i) { return i < e.in.ibuflen && isdigitchar(at(e, i)); }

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

// Where a word (a letter) or a number (a digit) starts: one look-up.
enum : uint8_t { kNoStart, kLetter, kDigit };
struct StartMap {
  uint8_t at[256] = {};
  constexpr StartMap() {
    for (int c = 0; c < 256; ++c)
      at[c] = isletter(static_cast<unsigned char>(c))      ? kLetter
              : isdigitchar(static_cast<unsigned char>(c)) ? kDigit
                                                           : kNoStart;
  }
};
constexpr StartMap kStart;

// The cell of each digit, 0 for every other character.
struct DigitMap {
  char at[256] = {};
  constexpr DigitMap() {
    for (int c = '0'; c <= '9'; ++c) at[c] = braille_digit(static_cast<unsigned char>(c));
  }
};
constexpr DigitMap kDigitCell;

// A tab; false when it is to be written as a control character.
bool tab(EngineContext& e) {
  if (e.opt.t_columns == 1) {
    // Column mode: to the next multiple of tabstops.  A width below 1 gives
    // a single space.  A full output line refuses characters, so the loop
    // also stops when optr no longer moves.
    outchr(e, ' ');
    int16_t width = e.opt.tabstops;
    if (width < 1) return true;
    while (e.out.optr % width != 0) {
      int16_t before = e.out.optr;
      outchr(e, ' ');
      if (e.out.optr == before) break;
    }
    return true;
  }
  if (e.opt.format == 1 && e.opt.tabsize > 0) {
    for (int16_t i = 0; i < e.opt.tabsize && e.out.optr < BrailleLine::kSize - 1; ++i)
      outchr(e, ' ');
    return true;
  }
  return false;
}

}  // namespace

void stripblanks(EngineContext& e) {
  while (e.in.iptr < e.in.ibuflen && e.in.inbuf[e.in.iptr] == ' ') ++e.in.iptr;
}

namespace {

// The stretch between words character by character, by the general rules.
// Kept out of line, so that the short stretches copywhitespace takes in one
// step do not pay for it.
// Starts with the repeat filter's last character and count and the space
// count of a fresh stretch (-1, 0, 0) or of one that stopped; a stop keeps
// them in e.resume for the stretch to go on.
[[gnu::noinline]] Stop copystretch(EngineContext& e, int lastkey, uint16_t same, uint16_t spc) {
  auto stop = [&](Stop why) {
    e.resume.lastkey = static_cast<int16_t>(lastkey);
    e.resume.same = same;
    e.resume.spc = spc;
    return why;
  };
  ScanFlags& f = e.scan;
  const EngineOptions& s = e.opt;
  while (e.in.iptr < e.in.ibuflen) {
    unsigned char ch = at(e, e.in.iptr);
    if (isletter(ch) || isdigitchar(ch)) return Stop::kEnd;
    ++e.in.iptr;

    // Repeated-symbol filter: a run of one character is cut to repeat_value.
    if (ch == lastkey && s.philter) {
      ++same;
      if (same >= static_cast<uint16_t>(s.repeat_value)) continue;
    } else if (ch != lastkey) {
      same = 0;
    }
    lastkey = ch;

    if (ch == '.' && digit_at(e, e.in.iptr)) {
      // Decimal point before a number: the number sign comes first.
      outchr(e, '#');
      outchr(e, '.');
      f.pointflag = 1;
      continue;
    }
    if (ch == '~' && s.cmds) return stop(Stop::kTilde);
    f.apost = ch == '\'' ? 1 : 0;
    if (ch >= 0x80 && e.in.unmapped != 0) {
      // A character of a decoded text that has no braille: the
      // placeholder, never dropped and never the byte itself.
      for (const char* p = kNoBraille; *p; ++p) outchr(e, *p);
      spc = 0;
      continue;
    }

    // A form feed written into a braille page would eject the sheet in its
    // middle: in braille pages the run deals with it (unless control
    // characters are dropped, which drops it too).
    if (ch == '\f' && (s.pp_flag == 2 || (s.pageff && !s.stripcnt))) return stop(Stop::kFormFeed);
    if (ch == '\t' && tab(e)) continue;

    if (ch < 0x20 && s.stripcnt) continue;
    if (ch > '~' && s.stripgraphics) continue;
    if (ch < 0x20 || ch > 'z') {
      outchr(e, ch);
      continue;
    }
    if (ch == ' ') {
      if (spc >= static_cast<uint16_t>(s.maxspace)) continue;
      outchr(e, ' ');
      ++spc;
      continue;
    }
    spc = 0;
    if (char b = kPunc.to[ch]; b != 0) {
      outchr(e, b);
      continue;
    }
    switch (ch) {
      case '"': quotehandler(e); break;
      case '$':
        outchr(e, '4');
        outchr(e, '#');
        if (digit_at(e, e.in.iptr)) f.pointflag = 1;
        break;
      case '=':
        outchr(e, '.');
        outchr(e, 'k');
        break;
      case '[':
      case ']': outchr(e, s.brackets ? '7' : ch); break;
      default:
        // No braille for it: copied, after the "do not translate" symbol
        // when that is enabled.
        if (s.donottranslate == 0) outchr(e, '`');
        outchr(e, ch);
        break;
    }
  }
  return Stop::kEnd;
}

// What copywhitespace does, kept inline in the scan, which takes most
// stretches between words in one step.
[[gnu::always_inline]] inline Stop stretch(EngineContext& e) {
  ScanFlags& f = e.scan;
  const EngineOptions& s = e.opt;
  // The usual stretches between words in one step: one space, or one sign
  // of the punctuation table with or without a space after it, before a
  // letter or a digit.  The general rules of copystretch would pass each
  // character through the repeat filter (two different characters always
  // pass), set apost for the last one, write the sign's braille, and write
  // the space unless maxspace is 0.  A full stop before a digit is a
  // decimal point, and is left to them.
  {
    const int i = e.in.iptr;
    const int len = e.in.ibuflen;
    auto wordstart = [&](int k) {
      return k < len && (isletter(at(e, k)) || isdigitchar(at(e, k)));
    };
    const unsigned char c = i < len ? at(e, i) : 0;
    // No stretch at all: a word or a number follows at once.
    if (i < len && kStart.at[c] != kNoStart) return Stop::kEnd;
    if (c == ' ' && wordstart(i + 1)) {
      e.in.iptr = static_cast<int16_t>(i + 1);
      f.apost = 0;
      if (s.maxspace != 0) outchr(e, ' ');
      return Stop::kEnd;
    }
    if (const char b = kPunc.to[c]; b != 0 && !(c == '.' && digit_at(e, i + 1))) {
      if (wordstart(i + 1)) {
        e.in.iptr = static_cast<int16_t>(i + 1);
        f.apost = c == '\'' ? 1 : 0;
        outchr(e, b);
        return Stop::kEnd;
      }
      if (i + 1 < len && at(e, i + 1) == ' ' && wordstart(i + 2)) {
        e.in.iptr = static_cast<int16_t>(i + 2);
        f.apost = 0;
        outchr(e, b);
        if (s.maxspace != 0) outchr(e, ' ');
        return Stop::kEnd;
      }
    }
  }
  return copystretch(e, -1, 0, 0);
}

}  // namespace

Stop copywhitespace(EngineContext& e) { return stretch(e); }

namespace {

// The usual number from iptr on as numberhandler's rules take it, in one
// pass that writes the braille straight into the braille line: digits,
// decimal points, and between them one space or one sign of the
// punctuation table with or without a space after it (a number sign after
// the space); up to the letter after the number (with the letter sign when
// a digit stands before it) or the end of the line.  What else it meets,
// and a braille line near its end, it leaves at iptr for the rules.  (The
// number sign for the digits is never written ahead here: numberhandler
// has just cleared pointflag, and only the stretches left to the rules set
// it.)  True when the number is done.
bool usualdigits(EngineContext& e) {
  const unsigned char* const in = reinterpret_cast<const unsigned char*>(e.in.inbuf);
  const unsigned char* const end = in + e.in.ibuflen;
  const unsigned char* ip = in + e.in.iptr;
  char* const out = e.out.outbuf;
  if (e.out.optr < 0) return false;
  char* op = out + e.out.optr;
  // A step writes at most three cells: a sign, a space and a number sign.
  char* const room = out + (BrailleLine::kSize - 4);
  const bool spaces = e.opt.maxspace != 0;
  bool done = false;
  for (;;) {
    if (op > room) break;
    if (ip >= end) {
      done = true;
      break;
    }
    const unsigned char c = *ip;
    if (const char cell = kDigitCell.at[c]; cell != 0) {
      *op++ = cell;
      ++ip;
      continue;
    }
    const uint8_t here = kStart.at[c];
    if (here == kLetter) {
      if (ip > in && isdigitchar(ip[-1])) {
        e.scan.lettersign = 1;
        *op++ = ';';
      }
      done = true;
      break;
    }
    if (c == '.' && ip + 1 < end && isdigitchar(ip[1])) {
      *op++ = '.';
      ++ip;
      continue;
    }
    // A short stretch, when a word or a number follows it.
    const char sign = c == ' ' ? ' ' : kPunc.to[c];
    if (sign == 0 || (c == ' ' && !spaces)) break;
    const bool space = c != ' ' && ip + 1 < end && ip[1] == ' ';
    if (space && !spaces) break;
    const unsigned char* const next = ip + 1 + (space ? 1 : 0);
    if (next >= end || kStart.at[*next] == kNoStart) break;
    *op++ = sign;
    if (space) *op++ = ' ';
    e.scan.apost = c == '\'' && !space ? 1 : 0;
    ip = next;
    if (kStart.at[*ip] == kDigit && ip[-1] == ' ') *op++ = '#';  // a new number
  }
  *op = '\0';
  e.in.iptr = static_cast<int16_t>(ip - in);
  e.out.optr = static_cast<int16_t>(op - out);
  return done;
}

}  // namespace

namespace {

// numberhandler after its number sign (or, resume, in the stretch it
// stopped in).
Stop numberrest(EngineContext& e, bool resume) {
  ScanFlags& f = e.scan;
  while (e.in.iptr < e.in.ibuflen) {
    if (!resume) {
      if (usualdigits(e)) return Stop::kEnd;
      unsigned char ch = at(e, e.in.iptr);
      if (isletter(ch)) {
        if (e.in.iptr > 0 && isdigitchar(at(e, e.in.iptr - 1))) {
          f.lettersign = 1;
          outchr(e, ';');
        }
        return Stop::kEnd;
      }
      if (isdigitchar(ch)) {
        ++e.in.iptr;
        outchr(e, braille_digit(ch));
        continue;
      }
      if (ch == '.' && digit_at(e, e.in.iptr + 1)) {
        outchr(e, '.');
        ++e.in.iptr;
        continue;
      }
    }
    const Stop why =
        resume ? copystretch(e, e.resume.lastkey, e.resume.same, e.resume.spc) : copywhitespace(e);
    resume = false;
    if (why != Stop::kEnd) {
      e.resume.at = ScanResume::kInNumber;
      return why;
    }
    if (digit_at(e, e.in.iptr)) {
      if (f.pointflag) {
        f.pointflag = 0;
      } else if (e.in.iptr > 0 && at(e, e.in.iptr - 1) == ' ') {
        outchr(e, '#');  // a new number after a space
      }
    }
  }
  return Stop::kEnd;
}

}  // namespace

Stop numberhandler(EngineContext& e, bool resume) {
  if (!resume) {
    if (e.scan.pointflag) {
      e.scan.pointflag = 0;  // "$" or the decimal point wrote the number sign
    } else {
      outchr(e, '#');
    }
  }
  return numberrest(e, resume);
}

namespace {

#if defined(__SSE2__)
// Whether the words of the line can go through knownwords: nothing that
// acts on a word in its place (macros, Grade 1, accented letters, the
// italic and underline signs) is in force, spaces are written, and the line
// ends in a zero byte early enough in the buffer that sixteen bytes can be
// read at any of its places.  None of this changes before the scan stops.
bool usualline(const EngineContext& e) {
  const int len = e.in.ibuflen;
  return (e.opt.macros | e.grade1_now | e.in.accents | e.italix | e.underline) == 0 &&
         e.opt.maxspace != 0 && len >= 0 && len <= InputLine::kSize - 16 && e.in.inbuf[len] == '\0';
}

// How knownwords left the line.
enum class Known : uint8_t {
  kRefused,  // iptr at a word that is for translateword
  kBetween,  // after a word: the stretch at iptr is for copywhitespace
  kStopped,  // numberhandler stopped where the run must act
  kEnd,      // the line is translated
};

// Whether the word at iptr of a usual line has sixteen letters or more, as
// getword reads it: one knownwords leaves to translateword.  Out of line:
// inline, the compiler shares its sixteen bytes with the known-word loop's
// first round, and the loop then reads them at its end for every other
// word, two instructions more a word.
[[gnu::noinline]] bool longword(const EngineContext& e) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e.in.inbuf + e.in.iptr));
  const __m128i top = _mm_set1_epi8(-128 + 26);  // 'a'..'z' or 'A'..'Z' moved to -128..-103
  const unsigned lo = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(0x80 - 'a')), top)));
  if (lo == 0xffff) return true;
  const unsigned up = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(0x80 - 'A')), top)));
  const unsigned caps = static_cast<unsigned>(__builtin_ctz(~up));  // at most 16
  return caps + static_cast<unsigned>(__builtin_ctz(~lo >> caps)) >= 16;
}

// The lowered word of n letters (n < 16) at the start of v: zero bytes
// after it.
alignas(16) constexpr uint8_t kKeep[16][16] = {
    {},
    {255},
    {255, 255},
    {255, 255, 255},
    {255, 255, 255, 255},
    {255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
};

// The words of a usual line that the word cache knows, the numbers among
// them, and the stretches of one space or one sign (with or without a space
// after it) between them, in one loop that reads each word with a single
// load of sixteen bytes.  A word goes this way when it has two to fifteen
// letters (capitals first, then small letters, as getword reads it) and the
// cache has its lowered form, or when it is a single letter that
// translateword writes as it stands ("a", "i", "A", "I", or any letter after
// an apostrophe).  For these translateword would do just this: clear the
// letter sign, write the capital signs ("," and a second one when the second
// letter is a capital too), let specialwordhandler join a word that may join
// the next, and write the braille the cache found.
//
// A stretch is taken on trust: the next word's load tells whether it was
// one of the short ones (a letter or a digit follows it, or the line ends)
// or is to be given back to copywhitespace; each of them writes as many
// cells as it has characters, and the first of them sets apost.  The
// usual number is written in place as numberhandler's rules write it, any
// other goes to numberhandler, and the loop goes on after it; stop receives
// the place where numberhandler stopped, if it did.
//
// Starts at a letter; stops, everything up to iptr written, at the first
// word, stretch or place it leaves to the general rules.  own: the word
// cache's table is this thread's own (as it is but in a helper translating
// ahead), and is probed in place.
template <bool own>
Known knownwords(EngineContext& e, const WordCache::Probe probe, Stop& stop) {
  const unsigned char* const in = reinterpret_cast<const unsigned char*>(e.in.inbuf);
  const unsigned char* const end = in + e.in.ibuflen;
  // Since where a word was taken, which is done with the letter sign that
  // only a number sets.
  const unsigned char* numbered = in + e.in.iptr;
  const unsigned char* ip = numbered;
  char* const out = e.out.outbuf;
  char* op = out + e.out.optr;
  // Room for a word's two capital signs, its braille copied in one move,
  // and the two cells of the stretch after it.
  char* const room = out + (BrailleLine::kSize - 1 - kFixedWord - 4);
  // The flags as they stand after what was written, kept here while the
  // loop runs (the cells written through op could otherwise be taken to
  // change them) and put back in the context where the loop leaves it or
  // calls out.
  int16_t apost = e.scan.apost;
  int16_t joined = e.scan.joinedword;
  auto putflags = [&] {
    e.scan.apost = apost;
    e.scan.joinedword = joined;
  };
  auto takeflags = [&] {
    apost = e.scan.apost;
    joined = e.scan.joinedword;
  };
  Known why;
  // A word of two to fifteen letters, caps of them capitals, from the
  // sixteen bytes of its lowered form: what the loop does next.  Placed
  // inline twice: for a word that starts with a small letter caps is 0,
  // and no capital sign is looked at.
  enum class Next : uint8_t { kStretch, kLoop, kLeave };
  auto word = [&](const unsigned n, const unsigned caps, __m128i key)
      __attribute__((always_inline)) {
    if (op > room) {
      why = Known::kRefused;
      return Next::kLeave;
    }
    key = _mm_and_si128(key, _mm_load_si128(reinterpret_cast<const __m128i*>(kKeep[n])));
    const WordCache::Found b = own ? probe.findown(key) : probe.find(key);
    if (!b) {
      why = Known::kRefused;
      return Next::kLeave;
    }
    auto taken = [&]() __attribute__((always_inline)) {
      ip += n;
      ++e.wordcount;
      if (caps != 0) {
        op[0] = ',';
        op[1] = ',';
        op += caps < 2 ? caps : 2;
      }
    };
    // The usual word joins nothing and has braille short enough to be
    // copied in one move of sixteen bytes (a zero byte among them after
    // it): one test for both.
    size_t cells = static_cast<size_t>(b.lenbyte());
    if (cells < 16) [[likely]] {
      taken();
      __builtin_memcpy(op, b.braille(), 16);
      op += cells;
      joined = 0;
      return Next::kStretch;
    }
    if (cells < kFixedWord) {
      taken();
    } else {
      cells = static_cast<size_t>(b.len());
      if (cells >= kFixedWord) {
        why = Known::kRefused;
        return Next::kLeave;
      }
      taken();
      // A word that may join the next: specialwordhandler looks, in its
      // place.
      alignas(16) char lowered[32];
      _mm_store_si128(reinterpret_cast<__m128i*>(lowered), key);
      _mm_store_si128(reinterpret_cast<__m128i*>(lowered + 16), _mm_setzero_si128());
      e.in.iptr = static_cast<int16_t>(ip - in);
      e.out.optr = static_cast<int16_t>(op - out);
      putflags();
      const int16_t joinedhere = specialwordhandler(e, lowered);
      takeflags();
      if (joinedhere != 0) {
        ip = in + e.in.iptr;
        op = out + e.out.optr;
        // (It writes a few cells at most, well within the room left.)
        if (op > room) {
          why = Known::kBetween;
          return Next::kLeave;
        }
        if (kStart.at[ip[-1]] == kLetter) return Next::kStretch;
        // It passed the blanks after a joining word: what follows is a
        // word of its own, or for the general rules.
        if (kStart.at[*ip] == kLetter) return Next::kLoop;
        why = Known::kBetween;
        return Next::kLeave;
      }
    }
    // As outwordfixed writes it: no typeform sign on a usual line, and
    // the word ends a joined group.  A short entry of the table's own has
    // sixteen readable bytes, no more, and at most fifteen cells.
    if constexpr (own)
      __builtin_memcpy(op, b.braille(), 16);
    else
      __builtin_memcpy(op, b.braille(), kFixedWord);
    op += cells;
    joined = 0;
    return Next::kStretch;
  };
  // 'a'..'z' (or 'A'..'Z') moved to -128..-103, the only values below -102;
  // a byte above -103 is not one of the letters.
  const __m128i small = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
  __m128i notletter = _mm_set1_epi8(-128 + 25);
  // Opaque to the compiler: as a known constant it turns the comparison
  // around and inverts its result, two instructions more for every word.
  asm("" : "+x"(notletter));
  for (;;) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ip));
    // Opaque to the compiler as well: otherwise it keeps a second copy of
    // the sixteen bytes, one instruction more for every word.
    asm("" : "+x"(v));
    // The small letters that open the word, then a bit that ends it at the
    // sixteenth byte at the latest.
    const unsigned notlo = static_cast<unsigned>(_mm_movemask_epi8(
                               _mm_cmpgt_epi8(_mm_add_epi8(v, small), notletter))) |
                           0x10000u;
    unsigned n = static_cast<unsigned>(__builtin_ctz(notlo));
    if (n - 2 <= 13u) [[likely]] {
      if (const Next next = word(n, 0, v); next != Next::kStretch) {
        if (next == Next::kLoop) continue;
        break;
      }
    } else {
      unsigned caps = 0;
      __m128i key = v;
      if (n == 0) {
        // The capitals that open the word, then its small letters; the
        // line's zero byte ends the word at the line's end.
        const unsigned notup =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(
                _mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - 'A'))), notletter))) |
            0x10000u;
        caps = static_cast<unsigned>(__builtin_ctz(notup));
        if (caps == 0) {
          // No word here: the stretch before was a short one when a number
          // follows or the line ends; else it is given back.
          if (ip >= end) {
            why = Known::kEnd;
          } else if (kStart.at[*ip] == kDigit) {
            if (ip != numbered) e.scan.lettersign = 0;
            // The usual number in place: its sign, then digits with a
            // decimal point or one sign of the punctuation table between
            // them, or a space and a new number; up to a letter (with the
            // letter sign) or a space and a letter, as numberhandler's
            // rules write them.  What else it meets it leaves to them.
            const bool signed_here = e.scan.pointflag == 0 && op <= room;
            if (signed_here) {
              *op++ = '#';
              for (;;) {
                while (const char cell = kDigitCell.at[*ip]) {
                  if (op > room) goto rules;
                  *op++ = cell;
                  ++ip;
                }
                const unsigned char c = *ip;
                if (kStart.at[ip[1]] != kDigit) break;
                if (c == '.') {
                  *op++ = '.';  // a decimal point
                } else if (c == ' ') {
                  op[0] = ' ';
                  op[1] = '#';
                  op += 2;
                  apost = 0;
                } else if (const char sign = kPunc.to[c]; sign != 0) {
                  *op++ = sign;
                  apost = c == '\'' ? 1 : 0;
                } else {
                  goto rules;
                }
                ++ip;
              }
              // After a digit.
              if (kStart.at[*ip] == kLetter) {
                e.scan.lettersign = 1;
                *op++ = ';';
                numbered = ip;
                continue;
              }
              if (*ip == ' ' && kStart.at[ip[1]] == kLetter) {
                *op++ = ' ';
                ++ip;
                apost = 0;
                numbered = ip;
                continue;
              }
              if (ip >= end) {
                numbered = ip;
                why = Known::kEnd;
                break;
              }
            }
          rules:
            e.in.iptr = static_cast<int16_t>(ip - in);
            e.out.optr = static_cast<int16_t>(op - out);
            *op = '\0';
            putflags();
            stop = signed_here ? numberrest(e, false) : numberhandler(e, false);
            takeflags();
            ip = numbered = in + e.in.iptr;
            op = out + e.out.optr;
            // It ends at a letter, at the end of the line, or at a stop.
            if (stop == Stop::kEnd && ip < end) continue;
            return stop == Stop::kEnd ? Known::kEnd : Known::kStopped;
          } else {
            // The stretch, of as many cells as characters, stands between
            // here and the letter that ends the word before it.
            const int back = kStart.at[ip[-1]] == kLetter   ? 0
                             : kStart.at[ip[-2]] == kLetter ? 1
                                                            : 2;
            ip -= back;
            op -= back;
            why = Known::kBetween;
          }
          break;
        }
        n = caps + static_cast<unsigned>(__builtin_ctz(notlo >> caps));
        key = _mm_or_si128(v, _mm_set1_epi8(0x20));
      }
      if (n - 2 > 13u) {
        // One letter, or more than fifteen.
        if (op > room) {
          why = Known::kRefused;
          break;
        }
        const unsigned char c = *ip;
        if (n == 1 && apost == 1) {
          *op++ = static_cast<char>(c);  // the t of don't, the s of it's
        } else if (n == 1 && ((c | 0x20) == 'a' || (c | 0x20) == 'i')) {
          *op = ',';
          op += caps;
          *op++ = static_cast<char>(c);
        } else {
          why = Known::kRefused;
          break;
        }
        ++ip;
        ++e.wordcount;
        goto stretch;
      }
      if (const Next next = word(n, caps, key); next != Next::kStretch) {
        if (next == Next::kLoop) continue;
        break;
      }
    }

  stretch:
    // The stretch after the word, taken on trust.
    if (const unsigned char c = *ip; c == ' ') {
      *op++ = ' ';
      ++ip;
      apost = 0;
    } else if (const char sign = kPunc.to[c]; sign != 0) {
      const unsigned char d = ip[1];
      if (c == '.' && kStart.at[d] == kDigit) {
        why = Known::kBetween;  // a decimal point
        break;
      }
      *op = sign;
      if (d == ' ') {
        op[1] = ' ';
        op += 2;
        ip += 2;
        apost = 0;
      } else {
        ++op;
        ++ip;
        apost = c == '\'' ? 1 : 0;
      }
    }
  }
  e.in.iptr = static_cast<int16_t>(ip - in);
  e.out.optr = static_cast<int16_t>(op - out);
  *op = '\0';
  putflags();
  if (ip != numbered) e.scan.lettersign = 0;
  return why;
}
#endif

// The line from iptr on: stretches between words, numbers and words in
// turn, up to the end of the line or a stop.  stretched: the stretch at
// iptr is already passed.
Stop scan(EngineContext& e, bool stretched) {
#if defined(__SSE2__)
  const bool usual = usualline(e);
#endif
  for (;;) {
    if (!stretched) {
      if (e.in.iptr >= e.in.ibuflen) break;
      if (const Stop why = stretch(e); why != Stop::kEnd) {
        e.resume.at = ScanResume::kBetweenWords;
        return why;
      }
    }
    stretched = false;
    if (e.in.iptr >= e.in.ibuflen) break;
    if (isdigitchar(at(e, e.in.iptr))) {
      if (const Stop why = numberhandler(e, false); why != Stop::kEnd) return why;
      continue;
    }
#if defined(__SSE2__)
    // The last word read was long, on this line or the one before: the next
    // is tried for length before the known-word loop is set up for it.
    if (usual && !(e.longbefore && longword(e))) {
      const WordCache::Probe probe = e.wordcache.probe();
      Stop stop = Stop::kEnd;
      const Known k =
          probe.own() ? knownwords<true>(e, probe, stop) : knownwords<false>(e, probe, stop);
      if (k == Known::kEnd) break;
      if (k == Known::kStopped) return stop;
      if (k != Known::kRefused) continue;
    }
#endif
    translateword(e);
  }
  return Stop::kEnd;
}

}  // namespace

Stop translateline(EngineContext& e) {
  if (e.opt.nostrip == 0) stripblanks(e);
  return scan(e, false);
}

Stop resumeline(EngineContext& e) {
  if (e.resume.at == ScanResume::kInNumber) {
    if (const Stop why = numberhandler(e, true); why != Stop::kEnd) return why;
    return scan(e, false);
  }
  // The stretch it stopped in goes on; then what follows it, as the scan
  // would have taken it.
  if (const Stop why = copystretch(e, e.resume.lastkey, e.resume.same, e.resume.spc);
      why != Stop::kEnd)
    return why;
  return scan(e, true);
}

void keepformfeed(EngineContext& e) {
  if (!e.opt.stripcnt) outchr(e, '\f');
}

void quotehandler(EngineContext& e) {
  int16_t& qt = e.scan.qt;
  qt = qt ? 0 : 1;
  outchr(e, qt == 0 ? '8' : '0');
}

namespace {

#if defined(__SSE2__)
// Read at kFirstOf + 32 - k (0 <= k <= 32): k bytes of 0xFF, then zero
// bytes, for the first k bytes of a word's piece.
alignas(64) constexpr uint8_t kFirstOf[64] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
};
#endif

// The word's letters from its n-th on, one at a time, where sixteen bytes
// cannot be read at once (caps: the n so far are all capitals), up to max
// letters in all; stores the terminator and returns the word's length.
int letterbyletter(const unsigned char* in, int start, int n, int max, bool caps, char* word) {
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
  return n;
}

// The letters from the sixteenth on of a word whose first sixteen are
// stored in word (caps: all of them capitals), up to max letters in all;
// returns their number.  Out of line: few words are this long, and the
// scan of the usual words is kept free of it.
[[gnu::noinline]] int restofword(const unsigned char* in, int start, int max, bool caps,
                                 char* word) {
  int n = 16;
#if defined(__SSE2__)
  if (InputLine::kSize - start >= 48) {
    // The rest lies in the next 32 bytes: both letter classes of those are
    // found at once.  The third sixteen (letters 32 to 39) are stored as
    // eight bytes, so that the word and its terminator stay within 41, with
    // zero bytes after the word.
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + start + 16));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + start + 32));
    const __m128i top = _mm_set1_epi8(-128 + 26);  // 'A'..'Z' or 'a'..'z' moved to -128..-103
    const auto letters = [&](__m128i x, char first) {
      return static_cast<uint64_t>(static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(0x80 - first)), top))));
    };
    // The capitals that go on, when the first sixteen were all capitals:
    // at most 32, as the high bits of the complement are set.
    const int c = caps ? __builtin_ctzll(~(letters(v1, 'A') | letters(v2, 'A') << 16)) : 0;
    n = 16 + c + __builtin_ctzll(~(letters(v1, 'a') | letters(v2, 'a') << 16) >> c);
    if (n > max) n = max;
    // The letters past the sixteenth, n - 16 of them (at most 24).
    const uint8_t* const keep = kFirstOf + 32 - (n - 16);
    const __m128i keep1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep));
    const __m128i keep2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(word + 16), _mm_and_si128(v1, keep1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(word + 32), _mm_and_si128(v2, keep2));
    word[n] = 0;
    return n;
  }
#endif
  // Near the end of the buffer.
  return letterbyletter(in, start, n, max, caps, word);
}

}  // namespace

int getword(EngineContext& e, char* word) {
  ++e.wordcount;
  // Capitals first, then small letters: a capital after a small letter
  // starts the next word (McDonald: Mc, Donald).  At most 40 letters.
  const unsigned char* in = reinterpret_cast<const unsigned char*>(e.in.inbuf);
  const int start = e.in.iptr;
  const int left = e.in.ibuflen - start;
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
    e.longbefore = n >= 16;
    if (n < 16 || n == max) {
      word[n] = 0;
      e.in.iptr = static_cast<int16_t>(start + n);
      return n;
    }
    n = restofword(in, start, max, caps, word);
    e.in.iptr = static_cast<int16_t>(start + n);
    return n;
  }
#endif
  // At the end of the buffer.
  n = letterbyletter(in, start, n, max, caps, word);
  e.in.iptr = static_cast<int16_t>(start + n);
  e.longbefore = n >= 16;
  return n;
}

void outcapital(EngineContext& e, const char* word) {
  if (!isupperletter(static_cast<unsigned char>(word[0]))) return;
  outchr(e, ',');
  if (isupperletter(static_cast<unsigned char>(word[1]))) outchr(e, ',');
}

}  // namespace zan
