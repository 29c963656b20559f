#include "translator/run/textdecoder.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/run/charmap.h"
#include "translator/run/linereader.h"

namespace zan {
namespace {

// Windows signs in 0x80..0x9F, where ISO 8859-1 has control codes that no
// text uses: the texts called Latin-1 have their quotes and dashes here.  A
// zero leaves the byte as the control code it is, without braille.
constexpr char16_t kWindows80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

// Code page 437, 0x80..0xFF.
constexpr char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr char kCtrlZ = 26;

// The report's counts are 32 bits wide, like the run's: a text of more
// than 2 GB stops them at their largest value rather than turning them
// negative.
constexpr int32_t addcount(int32_t a, int32_t b) { return a > INT32_MAX - b ? INT32_MAX : a + b; }

constexpr bool isasciiletter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool isasciidigit(unsigned char c) { return c >= '0' && c <= '9'; }

// One UTF-8 sequence at p (n bytes there): its length with the code point in
// *cp, 0 when it is not valid UTF-8, -1 when it is the valid start of one
// that the n bytes do not finish.
int utf8next(const unsigned char* p, int n, char32_t* cp) {
  const unsigned char b = p[0];
  int len;
  char32_t c;
  char32_t min;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    len = 2, c = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3, c = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4, c = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  for (int k = 1; k < len; ++k) {
    if (k >= n) {
      // Unfinished: valid as far as it goes?  The second byte's range is
      // all that can be told before the sequence is complete.
      return -1;
    }
    if ((p[k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[k] & 0x3F);
    if (k == 1) {
      // Overlong forms, surrogates and code points past U+10FFFF are
      // refused at the second byte, as their first two bytes show them.
      const char32_t top = c << (6 * (len - 2));
      if (len == 3 && (top < 0x800 || (top >= 0xD800 && top <= 0xDFFF))) return 0;
      if (len == 4 && (top < 0x10000 || top > 0x10FFFF)) return 0;
    }
  }
  if (c < min) return 0;
  *cp = c;
  return len;
}

}  // namespace

void Utf8Probe::feed(const char* p, std::size_t n) {
  if (decided()) return;
  if (const void* z = std::memchr(p, kCtrlZ, n)) {
    n = static_cast<std::size_t>(static_cast<const char*>(z) - p);
    ended_ = true;
  }
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  std::size_t i = 0;
  while (i < n) {
    if (need_ == 0) {
      // ASCII 128 bytes at a time (their greatest byte is below 127),
      // then eight: the usual text is nothing else.  A DEL (which one added
      // to it shows) is ASCII too, but noted.
#if defined(__SSE2__)
      const __m128i one = _mm_set1_epi8(1);
      auto high = [&](__m128i x) { return _mm_movemask_epi8(_mm_adds_epu8(x, one)) != 0; };
      // A first block as it stands, then blocks on their sixteen-byte
      // boundaries, which are read the fastest.
      if (i + 16 <= n &&
          !high(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i)))) {
        i += 16 - (reinterpret_cast<std::uintptr_t>(u + i) & 15);
        auto load = [u](std::size_t at) {
          return _mm_load_si128(reinterpret_cast<const __m128i*>(u + at));
        };
        auto most4 = [&](std::size_t at) {
          return _mm_max_epu8(_mm_max_epu8(load(at), load(at + 16)),
                              _mm_max_epu8(load(at + 32), load(at + 48)));
        };
        while (i + 128 <= n && !high(_mm_max_epu8(most4(i), most4(i + 64)))) i += 128;
      }
#endif
      while (i + 8 <= n) {
        uint64_t x;
        std::memcpy(&x, u + i, 8);
        if ((x | (x + 0x0101010101010101u)) & 0x8080808080808080u) break;
        i += 8;
      }
      if (i >= n) break;
      const unsigned char b = u[i++];
      if (b == 0x7F) del_ = true;
      if (b < 0x80) continue;
      nonascii_ = true;
      if (b >= 0xC2 && b <= 0xDF) {
        need_ = 1, cp_ = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        need_ = 2, cp_ = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        need_ = 3, cp_ = b & 0x07;
      } else {
        invalid_ = true;
        return;
      }
      len_ = need_ + 1;
      continue;
    }
    const unsigned char b = u[i++];
    if ((b & 0xC0) != 0x80) {
      invalid_ = true;
      return;
    }
    cp_ = (cp_ << 6) | (b & 0x3F);
    --need_;
    if (need_ == 0) {
      const char32_t min = len_ == 2 ? 0x80 : len_ == 3 ? 0x800 : 0x10000;
      if (cp_ < min || (cp_ >= 0xD800 && cp_ <= 0xDFFF) || cp_ > 0x10FFFF) {
        invalid_ = true;
        return;
      }
    }
  }
}

Utf8Probe::Result Utf8Probe::result() const {
  if (invalid_ || need_ != 0) return Result::kInvalid;
  return nonascii_ ? Result::kUtf8 : Result::kAscii;
}

LineCoding choosecoding(InputCoding asked, const Utf8Probe* probe) {
  switch (asked) {
    case InputCoding::kUtf8: return LineCoding::kUtf8;
    case InputCoding::kLatin1: return LineCoding::kLatin1;
    case InputCoding::kCp437: return LineCoding::kCp437;
    case InputCoding::kRaw: return LineCoding::kRaw;
    case InputCoding::kAuto: break;
  }
  if (probe == nullptr) return LineCoding::kByLine;
  // An ASCII text is read as it stands, and so is one that is not UTF-8.
  switch (probe->result()) {
    case Utf8Probe::Result::kUtf8: return LineCoding::kUtf8;
    case Utf8Probe::Result::kAscii: return probe->del() ? LineCoding::kRaw : LineCoding::kAscii;
    case Utf8Probe::Result::kInvalid: break;
  }
  return LineCoding::kRaw;
}

void clearmarks(InputLine& in) {
  if (in.accents != 0) {
    std::memset(in.accent, 0, sizeof in.accent);
    in.accents = 0;
  }
  in.unmapped = 0;
}

void TextDecoder::addreport(const DecodeReport& r) {
  if (r.unmapped > 0) {
    if (report_.unmapped == 0) report_.unmapped_line = r.unmapped_line;
    report_.unmapped = addcount(report_.unmapped, r.unmapped);
  }
  if (r.rawbytes > 0) {
    if (report_.rawbytes == 0) report_.rawbytes_line = r.rawbytes_line;
    report_.rawbytes = addcount(report_.rawbytes, r.rawbytes);
  }
}

void TextDecoder::countraw(const InputLine& in, int n, int32_t lineno) {
  if (!dosio::hasgraphic(in.inbuf, n)) return;
  int32_t count = 0;
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(in.inbuf[i]) >= 0x7F) ++count;
  if (report_.rawbytes == 0) report_.rawbytes_line = lineno;
  report_.rawbytes = addcount(report_.rawbytes, count);
}

void TextDecoder::unmapped(InputLine& in, int& o, char32_t c, int32_t lineno) {
  // The byte keeps the low bits of the character, so that a run of one
  // character is a run of one byte for the repeat filter, and a run of
  // several is not.
  in.inbuf[o++] = static_cast<char>(0x80 | (c & 0x7F));
  ++in.unmapped;
  if (report_.unmapped == 0) report_.unmapped_line = lineno;
  report_.unmapped = addcount(report_.unmapped, 1);
}

void TextDecoder::readdecoded(dosio::TextReader& fp, bool nolinefeed, InputLine& in,
                              int32_t lineno) {
  if (pendlen_ > 0) {
    takepending(in, lineno);
    return;
  }
  zan::readline(fp, nolinefeed, in);
  decoderead(fp, nolinefeed, in, lineno);
}

void TextDecoder::readmet(const dosio::TextReader& fp, bool nolinefeed, InputLine& in,
                          int32_t lineno) {
  if (!dosio::hasgraphic(in.inbuf, in.ibuflen)) {
    clearmarks(in);
    atstart_ = false;
    return;
  }
  settle(fp.graphic_from());
  decoderead(fp, nolinefeed, in, lineno);
}

void TextDecoder::decoderead(const dosio::TextReader& fp, bool nolinefeed, InputLine& in,
                             int32_t lineno) {
  const int n = in.ibuflen;
  // A line as long as the reader takes was cut by it, unless the input
  // ended there.
  const bool cut = n >= (nolinefeed ? 8191 : 8190) && !fp.eof();
  decode(in, n, !cut, lineno);
}

void TextDecoder::decode(InputLine& in, int n, bool ended, int32_t lineno) {
  clearmarks(in);
  in.ibuflen = static_cast<int16_t>(n);
  const bool first = atstart_;
  atstart_ = false;
  const LineCoding c = decided();
  if (c == LineCoding::kRaw || c == LineCoding::kAscii) {
    countraw(in, n, lineno);
    return;
  }
  // ASCII, the usual line: as it stands.  (A DEL has no braille: it is
  // decoded with the rest.)
  if (carrylen_ == 0 && !dosio::hasgraphic(in.inbuf, n)) return;
  int len = carrylen_;
  std::memcpy(raw_, carry_, static_cast<std::size_t>(carrylen_));
  carrylen_ = 0;
  std::memcpy(raw_ + len, in.inbuf, static_cast<std::size_t>(n));
  len += n;
  if (c == LineCoding::kByLine) {
    // A line that is not UTF-8 is read as it stands, as if decoding were
    // not known.  In a line the reader cut, the last character may be
    // unfinished: it is judged with the next line.
    int whole = len;
    if (!ended) {
      int k = len;
      while (k > 0 && len - k < 3 && (static_cast<unsigned char>(raw_[k - 1]) & 0xC0) == 0x80) --k;
      if (k > 0 && static_cast<unsigned char>(raw_[k - 1]) >= 0xC0) whole = k - 1;
    }
    Utf8Probe probe;
    probe.feed(raw_, static_cast<std::size_t>(whole));
    if (probe.result() == Utf8Probe::Result::kInvalid) {
      std::memcpy(in.inbuf, raw_, static_cast<std::size_t>(len));
      in.inbuf[len] = '\0';
      in.ibuflen = static_cast<int16_t>(len);
      countraw(in, len, lineno);
      return;
    }
  }
  int from = 0;
  if (first && c != LineCoding::kLatin1 && c != LineCoding::kCp437 && len >= 3 &&
      std::memcmp(raw_, "\xEF\xBB\xBF", 3) == 0)
    from = 3;  // the byte-order mark says UTF-8 and is no part of the text
  if (from > 0) {
    len -= from;
    std::memmove(raw_, raw_ + from, static_cast<std::size_t>(len));
  }
  decoderaw(in, len, ended, lineno);
}

void TextDecoder::takepending(InputLine& in, int32_t lineno) {
  clearmarks(in);
  const int len = pendlen_;
  std::memcpy(raw_, pend_, static_cast<std::size_t>(len));
  pendlen_ = 0;
  decoderaw(in, len, pendended_, lineno);
}

void TextDecoder::decoderaw(InputLine& in, int n, bool ended, int32_t lineno) {
  const auto* u = reinterpret_cast<const unsigned char*>(raw_);
  const LineCoding c = decided();
  int o = 0;
  int i = 0;
  bool spaceafter = false;  // a spelled word was written: a letter or digit next is kept apart
  auto last = [&]() -> unsigned char {
    return o > 0 ? static_cast<unsigned char>(in.inbuf[o - 1]) : 0;
  };
  while (i < n) {
    char32_t cp;
    int len = 1;
    if (u[i] < 0x80) {
      cp = u[i];
    } else if (c == LineCoding::kLatin1) {
      cp = u[i];
      if (cp < 0xA0 && kWindows80[cp - 0x80] != 0) cp = kWindows80[cp - 0x80];
    } else if (c == LineCoding::kCp437) {
      cp = kCp437[u[i] - 0x80];
    } else {
      len = utf8next(u + i, n - i, &cp);
      if (len < 0 && !ended) {
        // A character cut by the reader's line limit: the rest of it
        // begins the next line.
        carrylen_ = n - i;
        std::memcpy(carry_, raw_ + i, static_cast<std::size_t>(carrylen_));
        break;
      }
      if (len <= 0) {
        // Not UTF-8 (the text was said to be): one byte without braille.
        len = 1;
        cp = 0xFFFD;
      }
    }
    // Room for what this character may become (the longest row and a
    // space); the rest waits for the next line.
    if (o + (cp < 0x80 ? 2 : 12) > kMaxLine) {
      pendlen_ = n - i;
      std::memcpy(pend_, raw_ + i, static_cast<std::size_t>(pendlen_));
      pendended_ = ended;
      break;
    }
    i += len;
    if (cp < 0x7F) {
      if (spaceafter && (isasciiletter(static_cast<unsigned char>(cp)) ||
                         isasciidigit(static_cast<unsigned char>(cp))))
        in.inbuf[o++] = ' ';
      spaceafter = false;
      in.inbuf[o++] = static_cast<char>(cp);
      continue;
    }
    spaceafter = false;
    const CharMap* m = cp >= 0x80 ? findcharmap(cp) : nullptr;
    if (m == nullptr) {
      unmapped(in, o, cp, lineno);
      continue;
    }
    switch (m->kind) {
      case Map::kWord:
        if (isasciiletter(last()) || isasciidigit(last())) in.inbuf[o++] = ' ';
        for (const char* t = m->text; *t; ++t) in.inbuf[o++] = *t;
        spaceafter = true;
        break;
      case Map::kFraction:
        if (isasciidigit(last())) in.inbuf[o++] = ' ';
        for (const char* t = m->text; *t; ++t) in.inbuf[o++] = *t;
        break;
      case Map::kText:
        for (const char* t = m->text; *t; ++t) in.inbuf[o++] = *t;
        break;
      case Map::kAccent:
        in.markaccent(o);
        ++in.accents;
        in.inbuf[o++] = m->text[0];
        break;
      case Map::kCombining:
        // The mark belongs to the letter before it; a second mark on the
        // same letter adds nothing more.
        if (o > 0 && isasciiletter(last())) {
          if (!in.accented(o - 1)) {
            in.markaccent(o - 1);
            ++in.accents;
          }
        } else {
          unmapped(in, o, cp, lineno);
        }
        break;
      case Map::kDrop: break;
    }
  }
  in.inbuf[o] = '\0';
  in.ibuflen = static_cast<int16_t>(o);
}

}  // namespace zan
