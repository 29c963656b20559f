// The word translator: one word from the scanner to braille, through the
// macros, the single-letter rules, the capital signs, the joined words, the
// user's exceptions, the whole-word table and the Grade 2 rule steps with the
// contraction search.  Every replacement a rule step or the search puts into
// the word carries the protection mark (top bit), so that no later step can
// match across a stretch already translated; the marks are removed before the
// word is written.
#include "translator/engine/wordtran.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/engine/charclass.h"
#include "translator/engine/exceptions.h"
#include "translator/engine/joinedwords.h"
#include "translator/engine/macros.h"
#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"
#include "translator/engine/wordcache.h"
#include "translator/format/outline.h"

namespace zan {
namespace {

constexpr char kMark = static_cast<char>(0x80);
// Work buffers hold a word of 40 letters; no built-in replacement is longer
// than its pattern, so a word never grows beyond that during the steps.
constexpr int kWork = 48;
constexpr int kWordMax = 40;

// The unmarked letters of a string as a set of 26 bits, upper case folded
// onto lower.  A step whose pattern has a letter outside the set of the word
// cannot match, and since the steps only ever replace letters by marked
// characters, the set taken once stays a superset of what is left.
constexpr uint32_t lettermask(std::string_view s) {
  uint32_t m = 0;
  for (char ch : s) {
    char c = tolowerletter(ch);
    if (islowerletter(static_cast<unsigned char>(c))) m |= 1u << (c - 'a');
  }
  return m;
}

struct Step {
  std::string_view pattern;
  std::string_view replacement;
  uint32_t mask;
  constexpr Step(std::string_view p, std::string_view r) : pattern(p), replacement(r), mask(lettermask(p)) {}
};

// The word being translated, with its length kept so that no step has to
// measure it again.
struct Word {
  char c[kWork];
  int n;
};

void load(Word& w, const char* s) {
  int n = 0;
  while (n < kWork - 1 && s[n] != 0) {
    w.c[n] = s[n];
    ++n;
  }
  w.c[n] = 0;
  w.n = n;
}

void store(const Word& w, char* s) { std::memcpy(s, w.c, static_cast<size_t>(w.n) + 1); }

// Whether s holds the pattern, whose first character is already known to
// match; the patterns are a few letters long, shorter than a call to memcmp.
inline bool same_tail(std::string_view pat, const char* s) {
  for (size_t k = 1; k < pat.size(); ++k)
    if (s[k] != pat[k]) return false;
  return true;
}

constexpr bool same_letter(char a, char b) { return tolowerletter(a) == tolowerletter(b); }

// The anywhere step on w.c[from..to): every occurrence of the pattern, taken
// from left to right without overlap and with letters compared regardless of
// case, becomes the marked replacement; the rest of the word moves up.  With
// a replacement longer than its pattern (only a caller's own) the word is cut
// at kWork - 1 characters.
void anywhere(Word& w, int from, int to, std::string_view pat, std::string_view rep) {
  const int plen = static_cast<int>(pat.size());
  const int rlen = static_cast<int>(rep.size());
  if (plen == 0 || to - from < plen) return;
  auto match = [&](int i) {
    for (int k = 0; k < plen; ++k)
      if (!same_letter(w.c[i + k], pat[k])) return false;
    return true;
  };
  int i = from;
  while (i + plen <= to && !match(i)) ++i;
  if (i + plen > to) return;  // nothing to replace, the usual case
  char out[kWork];
  int o = 0;
  auto put = [&](char c) {
    if (o < kWork - 1) out[o++] = c;
  };
  for (int k = 0; k < i; ++k) put(w.c[k]);
  while (i < to) {
    if (i + plen <= to && match(i)) {
      for (int k = 0; k < rlen; ++k) put(static_cast<char>(rep[k] | kMark));
      i += plen;
    } else {
      put(w.c[i++]);
    }
  }
  for (int k = to; k < w.n; ++k) put(w.c[k]);
  std::memcpy(w.c, out, static_cast<size_t>(o));
  w.c[o] = 0;
  w.n = o;
}

// The same for a step of the lists, passed over at once when the word lacks
// one of the pattern's letters.
void anywhere(Word& w, uint32_t mask, int from, int to, const Step& s) {
  if ((s.mask & ~mask) != 0) return;
  anywhere(w, from, to, s.pattern, s.replacement);
}

// The prefix step: a word that begins with the pattern (compared exactly)
// gets the marked replacement in its place.
void prefix(Word& w, std::string_view pat, std::string_view rep) {
  const int plen = static_cast<int>(pat.size());
  if (plen == 0 || w.n < plen || w.c[0] != pat[0] || !same_tail(pat, w.c)) return;
  const int rlen = static_cast<int>(rep.size());
  char out[kWork];
  int o = 0;
  for (int k = 0; k < rlen && o < kWork - 1; ++k) out[o++] = static_cast<char>(rep[k] | kMark);
  for (int k = plen; k < w.n && o < kWork - 1; ++k) out[o++] = w.c[k];
  std::memcpy(w.c, out, static_cast<size_t>(o));
  w.c[o] = 0;
  w.n = o;
}

void prefix(Word& w, const Step& s) { prefix(w, s.pattern, s.replacement); }

// The rule step lists, in their order.
constexpr Step kBowCnt4[] = {{"com", "-"}, {"con", "3"}, {"dis", "4"}};
constexpr Step kBowCnt6[] = {{"better", "bett}"}, {"friend", "fr"}};
constexpr Step kBowCnt9[] = {{"immediate", "imm"}, {"question", "\"q"}};
constexpr Step kNotStart4[] = {{"ong", ";g"}, {"ful", ";l"}, {"ity", ";y"}};
constexpr Step kNotStart5[] = {
    {"ance", ".e"}, {"ence", ";e"}, {"ally", ",y"}, {"less", ".s"}, {"ment", ";t"},
    {"ness", ";s"}, {"ound", ".d"}, {"ount", ".t"}, {"sion", ".n"}, {"ation", ",n"},
    {"tion", ";n"},
};
constexpr Step kDoubles[] = {{"bb", "2"}, {"cc", "3"}, {"dd", "4"}, {"ff", "6"}, {"gg", "7"}};
constexpr Step kPrefixSteps[] = {
    {"bee", "bee"},       {"bede", "2de"},   {"begin", "2g9"},     {"beh", "2h"},
    {"betr", "2tr"},      {"fever", "fev}"}, {"together", "tgr"},  {"bestr", "2/r"},
    {"bedevil", "2devil"}, {"befriend", "2fr"},
};

void bowcnt(Word& w) {
  if (w.n < 4) return;
  for (const Step& s : kBowCnt4) prefix(w, s);
  if (w.n < 6) return;
  for (const Step& s : kBowCnt6) prefix(w, s);
  if (w.n < 7) return;
  prefix(w, "mistake", "mistake");
  if (w.n < 9) return;
  for (const Step& s : kBowCnt9) prefix(w, s);
  if (w.n >= 10) prefix(w, "unquestion", "un\"q");
}

void notstart(Word& w, uint32_t mask) {
  if (w.n < 4) return;
  for (const Step& s : kNotStart4) anywhere(w, mask, 1, w.n, s);
  if (w.n < 5) return;
  for (const Step& s : kNotStart5) anywhere(w, mask, 1, w.n, s);
}

void midword(Word& w, uint32_t mask) {
  if (w.n < 4) return;
  for (const Step& s : kDoubles) anywhere(w, mask, 1, w.n - 1, s);
}

void do_be(Word& w) {
  if (w.n < 4) return;
  if (w.c[0] != 'b' || w.c[1] != 'e' || !isletter(static_cast<unsigned char>(w.c[2]))) return;
  const char c = w.c[3];
  if (c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u' && c != 'y') return;
  w.c[0] = '2';
  std::memmove(w.c + 1, w.c + 2, static_cast<size_t>(w.n - 1));
  --w.n;
}

void clearmarks(Word& w) {
  for (int k = 0; k < w.n; ++k) w.c[k] = static_cast<char>(w.c[k] & 0x7f);
}

// ---- The contraction search over cnt -----------------------------------

// For each first letter, the cnt entries that begin with it, longest first
// and in table order within one length.  At one position the first entry of
// its list that matches is the one the full search (longest length, then
// leftmost position, then table order) would take there, and a position is
// compared only with entries that can match at it.
struct CntIndex {
  const Contraction* refs[kGroups * kGroupSlots] = {};
  int begin[27] = {};
  int maxlen = 0;
  constexpr CntIndex() {
    int counts[26] = {};
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) {
        ++counts[cnt[g][s].pattern[0] - 'a'];
        if (g + kMinPattern > maxlen) maxlen = g + kMinPattern;
      }
    for (int c = 0; c < 26; ++c) begin[c + 1] = begin[c] + counts[c];
    int fill[26] = {};
    for (int g = kGroups - 1; g >= 0; --g)
      for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) {
        int c = cnt[g][s].pattern[0] - 'a';
        refs[begin[c] + fill[c]++] = &cnt[g][s];
      }
  }
};
constexpr CntIndex kCntIndex;

// The lengths that some except pattern has, as bits, to pass over most
// pieces without comparing.
constexpr uint64_t except_lengths() {
  uint64_t m = 0;
  for (int i = 0; !except[i].pattern.empty(); ++i)
    if (except[i].pattern.size() < 64) m |= uint64_t{1} << except[i].pattern.size();
  return m;
}
constexpr uint64_t kExceptLengths = except_lengths();

const Contraction* find_except(const char* p, int n) {
  if (n >= 64 || ((kExceptLengths >> n) & 1) == 0) return nullptr;
  for (int i = 0; !except[i].pattern.empty(); ++i) {
    const std::string_view pat = except[i].pattern;
    if (static_cast<int>(pat.size()) == n && pat[0] == p[0] &&
        std::memcmp(pat.data(), p, static_cast<size_t>(n)) == 0)
      return &except[i];
  }
  return nullptr;
}

// Appends the search result of the piece p[0..n) to out (o characters so far,
// at most cap); returns the new count.
int search(const char* p, int n, char* out, int o, int cap, int lvl) {
  auto put = [&](char c) {
    if (o < cap) out[o++] = c;
  };
  if (n < 2 || lvl >= kWork - 1) {
    for (int k = 0; k < n; ++k) put(p[k]);
    return o;
  }
  if (const Contraction* e = find_except(p, n)) {
    for (char c : e->replacement) put(c);
    return o;
  }
  const Contraction* best = nullptr;
  int bestpos = 0;
  int bestlen = 1;
  for (int i = 0; i + 2 <= n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (!islowerletter(c)) continue;
    const int ci = c - 'a';
    for (int r = kCntIndex.begin[ci]; r < kCntIndex.begin[ci + 1]; ++r) {
      const Contraction* e = kCntIndex.refs[r];
      const int len = static_cast<int>(e->pattern.size());
      if (len <= bestlen) break;
      if (i + len > n || !same_tail(e->pattern, p + i)) continue;
      {
        best = e;
        bestpos = i;
        bestlen = len;
        break;
      }
    }
    if (bestlen >= kCntIndex.maxlen || bestlen >= n - i - 1) break;
  }
  if (best == nullptr) {
    for (int k = 0; k < n; ++k) put(p[k]);
    return o;
  }
  o = search(p, bestpos, out, o, cap, lvl + 1);
  for (char c : best->replacement) put(static_cast<char>(c | kMark));
  return search(p + bestpos + bestlen, n - bestpos - bestlen, out, o, cap, lvl + 1);
}

// ---- Whole words ---------------------------------------------------------

const Contraction* find_word(const char* w, int n) {
  if (n < kMinPattern || n > kMaxPattern) return nullptr;
  const Contraction* group = words[n - kMinPattern];
  for (int s = 0; s < kGroupSlots && !group[s].pattern.empty(); ++s) {
    const std::string_view p = group[s].pattern;
    if (p[0] == w[0] && same_tail(p, w))
      return &group[s];
  }
  return nullptr;
}

// The Grade 2 rule steps on a lowered word of at most 40 letters.
void contract(Word& w) {
  const uint32_t mask = lettermask(std::string_view(w.c, static_cast<size_t>(w.n)));
  anywhere(w, mask, 1, w.n, Step{"ble", "#"});
  anywhere(w, mask, 0, w.n, Step{"off", "(f"});
  bowcnt(w);
  notstart(w, mask);
  midword(w, mask);
  for (const Step& s : kPrefixSteps) prefix(w, s);
  char dest[kWork];
  w.n = search(w.c, w.n, dest, 0, kWordMax, 0);
  std::memcpy(w.c, dest, static_cast<size_t>(w.n));
  w.c[w.n] = 0;
  prefix(w, "re", "re");
  prefix(w, "pre", "pre");
  // "ea" only between two other letters: the first is skipped, the last
  // protected.
  if (w.n > 0) {
    w.c[w.n - 1] = static_cast<char>(w.c[w.n - 1] | kMark);
    anywhere(w, 1, w.n, "ea", "1");
  }
  clearmarks(w);
  do_be(w);
}

// The length of the word in a zero-filled buffer: its first zero byte,
// found eight bytes at a time (the lowest flagged byte of the test below is
// always the first zero byte).
int wordlength(const Word& w) {
  for (int k = 0; k + 8 <= kWork; k += 8) {
    uint64_t x;
    std::memcpy(&x, w.c + k, 8);
    const uint64_t zero = (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
    if (zero != 0) return k + __builtin_ctzll(zero) / 8;
  }
  return kWork - 1;  // not reached: a word has at most 40 letters
}

// Whether the lowered word is one that specialwordhandler may join ("of",
// "and", "for", "with", "to", "into", "by"); for any other it does nothing,
// and the call is spared.  The word stands in a zero-filled buffer, so its
// first eight bytes tell it apart from every other word (a longer one has a
// letter where these have zeros); one comparison each, and no branch on the
// length, which no one could predict.
// A word of up to eight letters as the first eight bytes of a zero-filled
// buffer read as one little-endian number.
constexpr uint64_t packed(std::string_view s) {
  uint64_t x = 0;
  for (size_t k = 0; k < s.size(); ++k) x |= uint64_t{static_cast<unsigned char>(s[k])} << (8 * k);
  return x;
}

bool joinable(const Word& w) {
  uint64_t x;
  std::memcpy(&x, w.c, 8);
  if constexpr (std::endian::native != std::endian::little) x = __builtin_bswap64(x);
  constexpr uint64_t of = packed("of"), and_ = packed("and"), for_ = packed("for"), with = packed("with"),
                     to = packed("to"), into = packed("into"), by = packed("by");
  return (x == of) | (x == and_) | (x == for_) | (x == with) | (x == to) | (x == into) | (x == by);
}

// What translateword does with the lowered word once the joined words are
// passed: the user's exceptions, the whole-word table, else the rule steps
// and the search.  Returns the braille, which is w's own text in the last
// case.
// Kept out of line: it runs once per distinct word, and inlined it would
// make every other word pay for its registers.
[[gnu::noinline]] const char* contextfree(const Zan& z, Word& w) {
  if (const char* r = xptlookup(z, w.c, w.n)) return r;
  if (const Contraction* e = find_word(w.c, w.n)) return e->replacement.data();
  contract(w);
  return w.c;
}

}  // namespace

int substitute(char* word, const char* string, const char* contract) {
  Word w;
  load(w, word);
  anywhere(w, 0, w.n, string, contract);
  store(w, word);
  return 0;
}

void startwordreplace(char* word, const char* str1, const char* str2) {
  Word w;
  load(w, word);
  prefix(w, str1, str2);
  store(w, word);
}

void bowcnthandler(char* word) {
  Word w;
  load(w, word);
  bowcnt(w);
  store(w, word);
}

void notstarthandler(char* word) {
  Word w;
  load(w, word);
  notstart(w, lettermask(w.c));
  store(w, word);
}

void midwordhandler(char* word) {
  Word w;
  load(w, word);
  midword(w, lettermask(w.c));
  store(w, word);
}

void do_be_handler(char* word) {
  Word w;
  load(w, word);
  do_be(w);
  store(w, word);
}

void wordtran(const char* word, char* dest, int16_t lvl) {
  int n = static_cast<int>(std::strlen(word));
  if (n > kWordMax) n = kWordMax;
  int o = search(word, n, dest, 0, kWordMax, lvl < 0 ? 0 : lvl);
  dest[o] = 0;
}

void sethighbits(char* string) {
  for (char* p = string; *p; ++p) *p = static_cast<char>(*p | kMark);
}

void clearhighbits(char* string) {
  for (char* p = string; *p; ++p) *p = static_cast<char>(*p & 0x7f);
}

namespace {

// The usual word, met before: two to fifteen small letters, not a joined
// word, with macros off and in Grade 2 (the caller sees to these two).  For
// it every step of translateword before the word cache does nothing but
// read the word (no letter sign, no capital sign, nothing to lower), so its
// braille is found from the input line directly, without the word being
// copied out first.  Returns false, having consumed nothing, for any other
// word.
bool knownword(Zan& z) {
#if defined(__SSE2__)
  const int start = z.in.iptr;
  if (InputLine::kSize - start < 16) return false;
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(z.in.inbuf + start));
  // 'a'..'z' moved to -128..-103, the only values below -102.
  const __m128i small = _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(0x80 - 'a')), _mm_set1_epi8(-128 + 26));
  int n = __builtin_ctz(~static_cast<unsigned>(_mm_movemask_epi8(small)));
  const int left = z.in.ibuflen - start;
  if (n > left) n = left;
  // The small letters end the word getword would read here, whatever
  // follows (a capital after them starts a word of its own); sixteen of
  // them may go on.
  if (n < 2 || n > 15) return false;
  const __m128i iota = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  Word w{};
  _mm_storeu_si128(reinterpret_cast<__m128i*>(w.c),
                   _mm_and_si128(v, _mm_cmplt_epi8(iota, _mm_set1_epi8(static_cast<char>(n)))));
  WordKey key;
  WordCache::makekey(w.c, n, key);
  int len = 0;
  bool joins = false;
  const char* b = z.eng.wordcache.find(key, len, joins);
  // A word that may join the next is looked at afresh each time.
  if (b == nullptr || joins) return false;
  ++z.run.wordcount;
  z.in.iptr = static_cast<int16_t>(start + n);
  z.eng.scan.lettersign = 0;
  outwordfixed(z, b, len);
  return true;
#else
  (void)z;
  return false;
#endif
}

}  // namespace

void translateword(Zan& z) {
  if (!z.set.macros && !z.set.grade1 && knownword(z)) return;
  // Zero-filled, so that the bytes after the word are zero as the word
  // cache's key wants them.
  Word w{};
  char* word = w.c;
  getword(z, word);
  ScanFlags& f = z.eng.scan;
  if (z.set.macros && macrohandler(z, word)) {
    f.lettersign = 0;
    return;
  }
  const int n = wordlength(w);
  w.n = n;
  if (n == 1) {
    if (f.apost == 1) {
      // The t of don't, the s of it's: the letter as written.
      outchr(z, static_cast<unsigned char>(word[0]));
      f.lettersign = 0;
      return;
    }
    const char low = tolowerletter(word[0]);
    if (low == 'a' || low == 'i') {
      outcapital(z, word);
      outchr(z, static_cast<unsigned char>(word[0]));
      f.lettersign = 0;
      return;
    }
    if (!f.lettersign) outchr(z, ';');
  }
  f.lettersign = 0;
  if (isupperletter(static_cast<unsigned char>(word[0]))) outcapital(z, word);
  // getword reads letters only, and a letter (with its 0x40 bit) is lowered
  // by setting its 0x20 bit; the zero bytes after the word stay zero.  Eight
  // at a time: the buffer has room past the longest word.
  for (int k = 0; k < n; k += 8) {
    uint64_t x;
    std::memcpy(&x, word + k, 8);
    x |= (x & 0x4040404040404040u) >> 1;
    std::memcpy(word + k, &x, 8);
  }
  if (z.set.grade1) {
    outword(z, word);
    return;
  }
  const bool joins = joinable(w);
  if (joins && specialwordhandler(z, word)) return;
  // What follows depends on the lowered word alone, the exceptions being
  // fixed for the run: a word met before is written as it came out then.
  WordCache& cache = z.eng.wordcache;
  WordKey key;
  const bool keep = WordCache::makekey(word, n, key);
  if (keep) {
    int len = 0;
    if (const char* b = cache.find(key, len)) {
      outwordfixed(z, b, len);
      return;
    }
  }
  const char* braille = contextfree(z, w);
  if (keep) cache.store(key, braille, static_cast<int>(std::strlen(braille)), joins);
  outword(z, braille);
}

}  // namespace zan
