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

#include "translator/engine/accents.h"
#include "translator/engine/brailleline.h"
#include "translator/engine/charclass.h"
#include "translator/engine/exceptions.h"
#include "translator/engine/joinedwords.h"
#include "translator/engine/macros.h"
#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"
#include "translator/engine/wordcache.h"
#include "translator/engine/wordsteps.h"

namespace zan {
namespace {

using namespace wordsteps;

// The pairs of neighbouring letters of a string, as a set of 26 x 26 bits,
// upper case folded onto lower.  The steps only ever replace letters by
// marked characters (never by nothing), so two letters that stand side by
// side unmarked after any steps already stood side by side before them: a
// pair set taken once stays a superset of what is left, and a step whose
// pattern has a pair outside it cannot match.  This bounds the work of the
// anywhere steps on a long word by the few whose letters it really has.
constexpr int pairindex(char a, char b) { return (a - 'a') * 26 + (b - 'a'); }

struct PairSet {
  uint64_t bits[(26 * 26 + 63) / 64] = {};
  constexpr void add(int k) { bits[k >> 6] |= uint64_t{1} << (k & 63); }
  constexpr bool has(int k) const { return (bits[k >> 6] >> (k & 63)) & 1; }
};

// A letter of either case as 0..25, anything else as 26 or more: setting
// bit 0x20 lowers a capital and moves no other byte into "a".."z".
constexpr unsigned letterindex(char c) { return (static_cast<unsigned char>(c) | 0x20u) - 'a'; }

PairSet pairsof(const char* s, int n) {
  PairSet p;
  unsigned a = n > 0 ? letterindex(s[0]) : 26;
  for (int k = 0; k + 1 < n; ++k) {
    const unsigned b = letterindex(s[k + 1]);
    if ((a < 26) & (b < 26)) p.add(static_cast<int>(a * 26 + b));
    a = b;
  }
  return p;
}

struct Step {
  static constexpr int kMaxPairs = 9;  // the patterns have at most ten letters
  std::string_view pattern;
  std::string_view replacement;
  uint16_t pair[kMaxPairs] = {};
  int pairs = 0;
  constexpr Step(std::string_view p, std::string_view r) : pattern(p), replacement(r) {
    for (size_t k = 0; k + 1 < p.size() && pairs < kMaxPairs; ++k)
      pair[pairs++] = static_cast<uint16_t>(pairindex(p[k], p[k + 1]));
  }
  bool possible(const PairSet& s) const {
    for (int k = 0; k < pairs; ++k)
      if (!s.has(pair[k])) return false;
    return true;
  }
};

// Whether s holds the pattern, whose first character is already known to
// match; the patterns are a few letters long, shorter than a call to memcmp.
inline bool same_tail(std::string_view pat, const char* s) {
  for (size_t k = 1; k < pat.size(); ++k)
    if (s[k] != pat[k]) return false;
  return true;
}

constexpr bool same_letter(char a, char b) { return tolowerletter(a) == tolowerletter(b); }

// The positions in w of the small letter c, or of its capital, as bits.
uint64_t positionsof(const Word& w, char c) {
  static_assert(kWork == 48, "three sixteen-byte pieces");
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi8(0x20);
  const __m128i want = _mm_set1_epi8(c);
  uint64_t m = 0;
  for (int k = 0; k < kWork; k += 16) {
    const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w.c + k)), low);
    m |= uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, want)))} << k;
  }
  return m;
#else
  uint64_t m = 0;
  for (int k = 0; k < kWork; ++k)
    m |= uint64_t{(static_cast<unsigned char>(w.c[k]) | 0x20u) == static_cast<unsigned char>(c)}
         << k;
  return m;
#endif
}

// The anywhere step on w.c[from..to): every occurrence of the pattern, taken
// from left to right without overlap and with letters compared regardless of
// case, becomes the marked replacement; the rest of the word moves up.  With
// a replacement longer than its pattern (only a caller's own) the word is cut
// at kWork - 1 characters.
}  // namespace

void wordsteps::anywhere(Word& w, int from, int to, std::string_view pat, std::string_view rep) {
  const int plen = static_cast<int>(pat.size());
  const int rlen = static_cast<int>(rep.size());
  if (plen == 0 || to - from < plen) return;
  auto match = [&](int i) {
    for (int k = 0; k < plen; ++k)
      if (!same_letter(w.c[i + k], pat[k])) return false;
    return true;
  };
  // The positions where the pattern's first letter stands, as bits, so
  // that the word is compared with the pattern only there.
  const char first = pat[0];
  uint64_t firsts = 0;
  if (islowerletter(static_cast<unsigned char>(first))) {
    firsts = positionsof(w, first);
  } else {
    for (int k = 0; k < w.n; ++k) firsts |= uint64_t{same_letter(w.c[k], first)} << k;
  }
  // Only the starts that leave room for the pattern before `to`.
  firsts &= ~((uint64_t{1} << from) - 1) & ((uint64_t{1} << (to - plen + 1)) - 1);
  int i = -1;
  for (uint64_t m = firsts; m != 0; m &= m - 1) {
    const int k = __builtin_ctzll(m);
    if (match(k)) {
      i = k;
      break;
    }
  }
  if (i < 0) return;  // nothing to replace, the usual case
  char out[kWork];
  int o = 0;
  auto put = [&](char c) {
    if (o < kWork - 1) out[o++] = c;
  };
  for (int k = 0; k < i; ++k) put(w.c[k]);
  while (i < to) {
    if (i + plen <= to && ((firsts >> i) & 1) && match(i)) {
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

namespace {

// The same for a step of the lists, passed over at once when the word lacks
// one of the pattern's pairs of letters.
void anywhere(Word& w, const PairSet& pairs, int from, int to, const Step& s) {
  if (!s.possible(pairs)) return;
  anywhere(w, from, to, s.pattern, s.replacement);
}

// The prefix step: a word that begins with the pattern (compared exactly)
// gets the marked replacement in its place.
}  // namespace

void wordsteps::prefix(Word& w, std::string_view pat, std::string_view rep) {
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

namespace {

void prefix(Word& w, const Step& s) { prefix(w, s.pattern, s.replacement); }

// The rule step lists, in their order.
constexpr Step kBowCnt4[] = {{"com", "-"}, {"con", "3"}, {"dis", "4"}};
constexpr Step kBowCnt6[] = {{"better", "bett}"}, {"friend", "fr"}};
constexpr Step kBowCnt9[] = {{"immediate", "imm"}, {"question", "\"q"}};
constexpr Step kNotStart4[] = {{"ong", ";g"}, {"ful", ";l"}, {"ity", ";y"}};
constexpr Step kNotStart5[] = {
    {"ance", ".e"}, {"ence", ";e"}, {"ally", ",y"}, {"less", ".s"},  {"ment", ";t"}, {"ness", ";s"},
    {"ound", ".d"}, {"ount", ".t"}, {"sion", ".n"}, {"ation", ",n"}, {"tion", ";n"},
};
constexpr Step kBle{"ble", "#"};
constexpr Step kOff{"off", "(f"};
constexpr Step kDoubles[] = {{"bb", "2"}, {"cc", "3"}, {"dd", "4"}, {"ff", "6"}, {"gg", "7"}};
constexpr Step kPrefixSteps[] = {
    {"bee", "bee"},        {"bede", "2de"},     {"begin", "2g9"},    {"beh", "2h"},
    {"betr", "2tr"},       {"fever", "fev}"},   {"together", "tgr"}, {"bestr", "2/r"},
    {"bedevil", "2devil"}, {"befriend", "2fr"},
};

// The first letters of the patterns of a list of prefix steps, as bits: a
// word that begins with none of them is passed over at once.
template <size_t N>
constexpr uint32_t firstletters(const Step (&steps)[N]) {
  uint32_t m = 0;
  for (const Step& s : steps) m |= 1u << letterindex(s.pattern[0]);
  return m;
}
constexpr uint32_t kPrefixFirsts = firstletters(kPrefixSteps);

bool mayprefix(const Word& w, uint32_t firsts) {
  const unsigned c = letterindex(w.c[0]);
  return c < 26 && ((firsts >> c) & 1);
}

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

void notstart(Word& w, const PairSet& pairs) {
  if (w.n < 4) return;
  for (const Step& s : kNotStart4) anywhere(w, pairs, 1, w.n, s);
  if (w.n < 5) return;
  for (const Step& s : kNotStart5) anywhere(w, pairs, 1, w.n, s);
}

void midword(Word& w, const PairSet& pairs) {
  if (w.n < 4) return;
  for (const Step& s : kDoubles) anywhere(w, pairs, 1, w.n - 1, s);
}

}  // namespace

void wordsteps::do_be(Word& w) {
  if (w.n < 4) return;
  if (w.c[0] != 'b' || w.c[1] != 'e' || !isletter(static_cast<unsigned char>(w.c[2]))) return;
  const char c = w.c[3];
  if (c != 'a' && c != 'e' && c != 'i' && c != 'o' && c != 'u' && c != 'y') return;
  w.c[0] = '2';
  std::memmove(w.c + 1, w.c + 2, static_cast<size_t>(w.n - 1));
  --w.n;
}

namespace {

void clearmarks(Word& w) {
  // Eight at a time: the buffer has room past the longest word, and the
  // bytes after the word are zero either way.
  for (int k = 0; k < w.n; k += 8) {
    uint64_t x;
    std::memcpy(&x, w.c + k, 8);
    x &= 0x7f7f7f7f7f7f7f7fu;
    std::memcpy(w.c + k, &x, 8);
  }
}

// ---- The contraction search over cnt -----------------------------------

// For each pair of first letters, the cnt entries that begin with it,
// longest first and in table order within one length.  At one position the
// first entry of its list that matches (and fits in the piece) is the one the
// full search (longest length, then leftmost position, then table order)
// would take there.
struct CntIndex {
  static constexpr int kEntries = kGroups * kGroupSlots;
  const Contraction* refs[kEntries] = {};
  uint16_t begin[26 * 26 + 1] = {};
  int maxlen = 0;
  constexpr CntIndex() {
    int counts[26 * 26] = {};
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) {
        ++counts[pairindex(cnt[g][s].pattern[0], cnt[g][s].pattern[1])];
        if (g + kMinPattern > maxlen) maxlen = g + kMinPattern;
      }
    for (int c = 0; c < 26 * 26; ++c) begin[c + 1] = static_cast<uint16_t>(begin[c] + counts[c]);
    int fill[26 * 26] = {};
    for (int g = kGroups - 1; g >= 0; --g)
      for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) {
        const int c = pairindex(cnt[g][s].pattern[0], cnt[g][s].pattern[1]);
        refs[begin[c] + fill[c]++] = &cnt[g][s];
      }
  }
};
constexpr CntIndex kCntIndex;

// For each pair of first letters, the lengths of the except patterns that
// begin with it, as bits: most pieces are passed over without comparing.
struct ExceptLengths {
  uint64_t of[26 * 26] = {};
  constexpr ExceptLengths() {
    for (int i = 0; !except[i].pattern.empty(); ++i) {
      const std::string_view p = except[i].pattern;
      if (p.size() >= 2 && p.size() < 64) of[pairindex(p[0], p[1])] |= uint64_t{1} << p.size();
    }
  }
};
constexpr ExceptLengths kExceptLengths;

[[gnu::noinline]] const Contraction* scan_except(const char* p, int n) {
  for (int i = 0; !except[i].pattern.empty(); ++i) {
    const std::string_view pat = except[i].pattern;
    if (static_cast<int>(pat.size()) == n &&
        std::memcmp(pat.data(), p, static_cast<size_t>(n)) == 0)
      return &except[i];
  }
  return nullptr;
}

inline const Contraction* find_except(const char* p, int n) {
  if (n < 2 || n >= 64) return nullptr;
  const unsigned a = static_cast<unsigned>(static_cast<unsigned char>(p[0])) - 'a';
  const unsigned b = static_cast<unsigned>(static_cast<unsigned char>(p[1])) - 'a';
  if (a >= 26 || b >= 26 || ((kExceptLengths.of[a * 26 + b] >> n) & 1) == 0) return nullptr;
  return scan_except(p, n);
}

// The contraction search of the word p[0..n) (n < 64) into out, at most cap
// characters; returns the count.
//
// The search takes the longest cnt pattern anywhere in a piece (then the
// leftmost, then the first in table order), and searches the pieces on
// either side of it afresh, a piece equal to an except pattern being taken
// whole.  The same choices come from one pass over all the matches of the
// word, longest first and leftmost first within a length: a match is taken
// when none of its letters is taken yet, since taken stretches are exactly
// the borders between pieces.  A match that fits in a piece and comes
// before that piece's own choice in this order would have been the choice
// of the piece it was cut from, so each piece gets the contraction the
// search would give it; each new piece is then compared with except.  All
// the matches are found once, in one pass over the word, and every step
// after is a few bit operations: the cost per letter is bounded, however
// long the word and however many contractions it holds.
}  // namespace

int wordsteps::search(const char* p, int n, char* out, int cap) {
  static_assert(kWork <= 64, "a word's letters fit in one 64-bit set");
  // at[L][i]: the first cnt entry in table order of L letters that matches
  // at position i, valid where bit i of starts[L] is set.
  uint64_t starts[kMaxPattern + 1] = {};
  const Contraction* at[kMaxPattern + 1][kWork];
  for (int i = 0; i + 1 < n; ++i) {
    const unsigned char a = static_cast<unsigned char>(p[i]);
    const unsigned char b = static_cast<unsigned char>(p[i + 1]);
    if (!islowerletter(a) || !islowerletter(b)) continue;
    const int c = pairindex(static_cast<char>(a), static_cast<char>(b));
    for (int r = kCntIndex.begin[c]; r < kCntIndex.begin[c + 1]; ++r) {
      const Contraction* e = kCntIndex.refs[r];
      const int len = static_cast<int>(e->pattern.size());
      const uint64_t bit = uint64_t{1} << i;
      if ((starts[len] & bit) != 0 || i + len > n || !same_tail(e->pattern, p + i)) continue;
      starts[len] |= bit;
      at[len][i] = e;
    }
  }
  // Positions taken by a contraction, or by a piece taken whole by except;
  // what stands at the first position of each.
  uint64_t taken = 0;
  uint64_t heads = 0;
  const Contraction* head[kWork];
  bool marked[kWork];
  int width[kWork];
  // The positions from..to-1 (to - from < 64, as n is).
  auto span = [](int from, int to) { return ((uint64_t{1} << (to - from)) - 1) << from; };
  // A piece equal to an except pattern is taken whole, unmarked.
  auto whole = [&](int from, int to) {
    if (to - from < 2) return;
    if (const Contraction* x = find_except(p + from, to - from)) {
      taken |= span(from, to);
      heads |= uint64_t{1} << from;
      head[from] = x;
      marked[from] = false;
      width[from] = to - from;
    }
  };
  whole(0, n);
  for (int len = kCntIndex.maxlen; len >= kMinPattern && taken != span(0, n); --len) {
    for (uint64_t m = starts[len]; m != 0; m &= m - 1) {
      const int i = __builtin_ctzll(m);
      const uint64_t mine = span(i, i + len);
      if ((taken & mine) != 0) continue;
      // The borders of the piece it stands in, before it is taken.
      const uint64_t below = taken & span(0, i);
      const int from = below == 0 ? 0 : 64 - __builtin_clzll(below);
      const uint64_t above = taken & ~span(0, i + len);
      const int to = above == 0 ? n : __builtin_ctzll(above);
      taken |= mine;
      heads |= uint64_t{1} << i;
      head[i] = at[len][i];
      marked[i] = true;
      width[i] = len;
      whole(from, i);
      whole(i + len, to);
    }
  }
  int o = 0;
  for (int i = 0; i < n;) {
    if ((heads >> i) & 1) {
      for (char c : head[i]->replacement)
        if (o < cap) out[o++] = marked[i] ? static_cast<char>(c | kMark) : c;
      i += width[i];
    } else {
      if (o < cap) out[o++] = p[i];
      ++i;
    }
  }
  return o;
}

namespace {

// ---- Whole words ---------------------------------------------------------

const Contraction* find_word(const char* w, int n) {
  if (n < kMinPattern || n > kMaxPattern) return nullptr;
  const Contraction* group = words[n - kMinPattern];
  for (int s = 0; s < kGroupSlots && !group[s].pattern.empty(); ++s) {
    const std::string_view p = group[s].pattern;
    if (p[0] == w[0] && same_tail(p, w)) return &group[s];
  }
  return nullptr;
}

// The Grade 2 rule steps on a lowered word of at most 40 letters.
void contract(Word& w) {
  const PairSet pairs = pairsof(w.c, w.n);
  anywhere(w, pairs, 1, w.n, kBle);
  anywhere(w, pairs, 0, w.n, kOff);
  bowcnt(w);
  notstart(w, pairs);
  midword(w, pairs);
  if (mayprefix(w, kPrefixFirsts))
    for (const Step& s : kPrefixSteps) prefix(w, s);
  char dest[kWork];
  w.n = search(w.c, w.n, dest, kWordMax);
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
  constexpr uint64_t of = packed("of"), and_ = packed("and"), for_ = packed("for"),
                     with = packed("with"), to = packed("to"), into = packed("into"),
                     by = packed("by");
  return (x == of) | (x == and_) | (x == for_) | (x == with) | (x == to) | (x == into) | (x == by);
}

// What translateword does with the lowered word once the joined words are
// passed: the user's exceptions, the whole-word table, else the rule steps
// and the search.  Returns the braille, which is w's own text in the last
// case.
// Kept out of line: it runs once per distinct word, and inlined it would
// make every other word pay for its registers.
[[gnu::noinline]] const char* contextfree(const EngineContext& e, Word& w) {
  if (const char* r = xptlookup(e, w.c, w.n)) return r;
  if (const Contraction* e = find_word(w.c, w.n)) return e->replacement.data();
  contract(w);
  return w.c;
}

}  // namespace

void contractword(char* word) {
  Word w{};
  int n = 0;
  while (n < kWork - 1 && word[n] != 0) {
    w.c[n] = word[n];
    ++n;
  }
  w.n = n > kWordMax ? kWordMax : n;
  w.c[w.n] = 0;
  contract(w);
  std::memcpy(word, w.c, static_cast<size_t>(w.n) + 1);
}

void translateword(EngineContext& e) {
  // Zero-filled, so that the bytes after the word are zero as the word
  // cache's key wants them.
  Word w{};
  char* word = w.c;
  const int16_t start = e.in.iptr;
  getword(e, word);
  if (e.in.accents != 0 && hasaccent(e.in, start, e.in.iptr)) {
    translateaccented(e, word, start, e.in.iptr - start);
    return;
  }
  ScanFlags& f = e.scan;
  if (e.opt.macros && macrohandler(e, word)) {
    f.lettersign = 0;
    return;
  }
  const int n = wordlength(w);
  w.n = n;
  if (n == 1) {
    if (f.apost == 1) {
      // The t of don't, the s of it's: the letter as written.
      outchr(e, static_cast<unsigned char>(word[0]));
      f.lettersign = 0;
      return;
    }
    const char low = tolowerletter(word[0]);
    if (low == 'a' || low == 'i') {
      outcapital(e, word);
      outchr(e, static_cast<unsigned char>(word[0]));
      f.lettersign = 0;
      return;
    }
    if (!f.lettersign) outchr(e, ';');
  }
  f.lettersign = 0;
  if (isupperletter(static_cast<unsigned char>(word[0]))) outcapital(e, word);
  // getword reads letters only, and a letter (with its 0x40 bit) is lowered
  // by setting its 0x20 bit; the zero bytes after the word stay zero.  Eight
  // at a time: the buffer has room past the longest word.
  for (int k = 0; k < n; k += 8) {
    uint64_t x;
    std::memcpy(&x, word + k, 8);
    x |= (x & 0x4040404040404040u) >> 1;
    std::memcpy(word + k, &x, 8);
  }
  if (e.grade1_now) {
    outword(e, word);
    return;
  }
  const bool joins = joinable(w);
  if (joins && specialwordhandler(e, word)) return;
  // What follows depends on the lowered word alone, the exceptions being
  // fixed for the run: a word met before is written as it came out then.
  WordCache& cache = e.wordcache;
  WordKey key;
  const bool keep = WordCache::makekey(word, n, key);
  if (keep) {
    int len = 0;
    if (const char* b = cache.find(key, len)) {
      outwordfixed(e, b, len);
      return;
    }
  }
  const char* braille = contextfree(e, w);
  if (keep) cache.store(key, braille, static_cast<int>(std::strlen(braille)), joins);
  outword(e, braille);
}

}  // namespace zan
