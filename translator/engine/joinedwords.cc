// Joined words: "of", "and", "for" and "with" written together with a
// following "the" or "a"; "to", "into" and "by" attached to the next word.
// The look-ahead never leaves the current line.
#include "translator/engine/joinedwords.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "translator/engine/accents.h"
#include "translator/engine/brailleline.h"
#include "translator/engine/charclass.h"
#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"

namespace zan {

int16_t islastword(EngineContext& e) {
  for (int i = e.in.iptr; i < e.in.ibuflen; ++i)
    if (isletter(static_cast<unsigned char>(e.in.inbuf[i]))) return 0;
  return 1;
}

namespace {

// The look-ahead over a list of candidates: the next word is found once
// and compared with each candidate in list order, as if it were read with
// getword (blanks skipped) and compared with each in turn.  Every candidate is small
// letters, and getword would read a word starting with a capital as
// capitals first, which no candidate equals; so only a run of small letters
// can match, and it is measured in place instead of being copied out.
// Returns the index of the first equal candidate, the word then consumed as
// getword would consume it; or -1, and nothing consumed.
// The longest word of the joined-word tables and of droppedwords.
constexpr int longestcandidate() {
  size_t m = 0;
  for (const Contraction* t : {ofwords, andwords, forwords, withwords})
    for (int i = 0; !t[i].pattern.empty(); ++i)
      m = t[i].pattern.size() > m ? t[i].pattern.size() : m;
  for (int i = 0; i < 12 && !droppedwords[i].empty(); ++i)
    m = droppedwords[i].size() > m ? droppedwords[i].size() : m;
  return static_cast<int>(m);
}
constexpr int kLongestCandidate = longestcandidate();
// The lengths of the lists, known when building: a joining word is met
// every few words, and counting its list each time showed in the profile.
constexpr int listlength(const Contraction* t) {
  int n = 0;
  while (!t[n].pattern.empty()) ++n;
  return n;
}
constexpr int droppedlength() {
  int n = 0;
  while (n < 12 && !droppedwords[n].empty()) ++n;
  return n;
}
constexpr int kOfWords = listlength(ofwords);
constexpr int kAndWords = listlength(andwords);
constexpr int kForWords = listlength(forwords);
constexpr int kWithWords = listlength(withwords);
constexpr int kDroppedWords = droppedlength();
static_assert(kLongestCandidate < 40, "a candidate is shorter than the longest word getword reads");

static_assert(kLongestCandidate < 8,
              "a candidate fits in one 64-bit number, with room for a letter more");

// A candidate as one little-endian number of its letters, and its length.
struct Candidate {
  uint64_t packed = 0;
  int len = 0;
};

constexpr Candidate candidate(std::string_view s) {
  Candidate c;
  for (size_t k = 0; k < s.size(); ++k)
    c.packed |= uint64_t{static_cast<unsigned char>(s[k])} << (8 * k);
  c.len = static_cast<int>(s.size());
  return c;
}

// A list of candidates, with the first letters they begin with as bits:
// most words that follow begin with none of them and are passed over at
// once.
template <int N>
struct Candidates {
  Candidate of[N > 0 ? N : 1] = {};
  uint32_t firsts = 0;
  constexpr explicit Candidates(const Contraction* t) {
    for (int i = 0; i < N; ++i) of[i] = candidate(t[i].pattern);
    for (int i = 0; i < N; ++i) firsts |= uint32_t{1} << (t[i].pattern[0] - 'a');
  }
  constexpr explicit Candidates(const std::string_view* t) {
    for (int i = 0; i < N; ++i) of[i] = candidate(t[i]);
    for (int i = 0; i < N; ++i) firsts |= uint32_t{1} << (t[i][0] - 'a');
  }
};
constexpr Candidates<kOfWords> kOfCandidates{ofwords};
constexpr Candidates<kAndWords> kAndCandidates{andwords};
constexpr Candidates<kForWords> kForCandidates{forwords};
constexpr Candidates<kWithWords> kWithCandidates{withwords};
constexpr Candidates<kDroppedWords> kDroppedCandidates{droppedwords};

// The first candidate that the run of small letters at p equals, or -1.
template <int N>
[[gnu::always_inline]] inline int firstequal(const char* in, int p, int end,
                                             const Candidates<N>& list) {
  uint64_t x = 0;
  int n = 0;
  if (InputLine::kSize - p >= 8) {
    // Eight bytes at once, the run measured by where its small letters end.
    std::memcpy(&x, in + p, 8);
    if constexpr (std::endian::native != std::endian::little) x = __builtin_bswap64(x);
    // Each byte's top bit set where it is a small letter: at least "a" and
    // not beyond "z", from the seven low bits (so that no sum carries into
    // the next byte), and no top bit of its own.
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t tops = 0x8080808080808080u;
    const uint64_t y = x & ~tops;
    const uint64_t small = (y + (0x80 - 'a') * ones) & ~(y + (0x80 - 'z' - 1) * ones) & ~x & tops;
    n = small == tops ? 8 : __builtin_ctzll(~small & tops) / 8;
    if (n > end - p) n = end - p;
    if (n > kLongestCandidate) return -1;
    x &= (uint64_t{1} << (8 * n)) - 1;
  } else {
    while (p + n < end && n <= kLongestCandidate &&
           islowerletter(static_cast<unsigned char>(in[p + n]))) {
      x |= uint64_t{static_cast<unsigned char>(in[p + n])} << (8 * n);
      ++n;
    }
  }
  for (int i = 0; i < N; ++i)
    if (list.of[i].len == n && list.of[i].packed == x) return i;
  return -1;
}

template <int N>
[[gnu::always_inline]] inline int nextwordin(EngineContext& e, const Candidates<N>& list) {
  const char* in = e.in.inbuf;
  const int end = e.in.ibuflen;
  int p = e.in.iptr;
  while (p < end && in[p] == ' ') ++p;
  if (p >= end) return -1;
  const unsigned c = static_cast<unsigned>(static_cast<unsigned char>(in[p])) - 'a';
  if (c >= 26 || ((list.firsts >> c) & 1) == 0) return -1;
  const int i = firstequal(in, p, end, list);
  if (i < 0) return -1;
  const int n = list.of[i].len;
  // A word with an accented letter is none of the candidates, which are
  // the words without accents.
  if (e.in.accents != 0 && hasaccent(e.in, p, p + n)) return -1;
  e.in.iptr = static_cast<int16_t>(p + n);
  ++e.wordcount;
  return i;
}

}  // namespace

namespace {

enum class Joiner { kNone, kOf, kAnd, kFor, kWith, kTo, kInto, kBy };

// Which of the seven words the lowered word is, by its length and letters.
Joiner joinerof(const char* w) {
  if (w[0] == 0 || w[1] == 0) return Joiner::kNone;
  if (w[2] == 0) {
    if (w[0] == 'o' && w[1] == 'f') return Joiner::kOf;
    if (w[0] == 't' && w[1] == 'o') return Joiner::kTo;
    if (w[0] == 'b' && w[1] == 'y') return Joiner::kBy;
    return Joiner::kNone;
  }
  if (w[3] == 0) {
    if (w[0] == 'a' && w[1] == 'n' && w[2] == 'd') return Joiner::kAnd;
    if (w[0] == 'f' && w[1] == 'o' && w[2] == 'r') return Joiner::kFor;
    return Joiner::kNone;
  }
  if (w[4] == 0) {
    if (w[0] == 'w' && w[1] == 'i' && w[2] == 't' && w[3] == 'h') return Joiner::kWith;
    if (w[0] == 'i' && w[1] == 'n' && w[2] == 't' && w[3] == 'o') return Joiner::kInto;
  }
  return Joiner::kNone;
}

}  // namespace

int16_t specialwordhandler(EngineContext& e, const char* word) {
  // Only the few words that can join are looked at further.  The
  // end-of-line test walks the rest of the line, so the joined-word tables
  // go without it: the word of small letters they look for is itself a
  // letter after this one, and with none there they find nothing anyway.
  const Joiner j = joinerof(word);
  if (j == Joiner::kNone) return 0;
  const Contraction* table = nullptr;
  int i = -1;
  switch (j) {
    case Joiner::kOf: table = ofwords, i = nextwordin(e, kOfCandidates); break;
    case Joiner::kAnd: table = andwords, i = nextwordin(e, kAndCandidates); break;
    case Joiner::kFor: table = forwords, i = nextwordin(e, kForCandidates); break;
    case Joiner::kWith: table = withwords, i = nextwordin(e, kWithCandidates); break;
    default: break;
  }
  if (table != nullptr) {
    if (i < 0) return 0;
    outword(e, table[i].replacement.data());
    return 1;
  }

  if (islastword(e)) return 0;
  const char* sign = nullptr;
  if (j == Joiner::kTo) {
    sign = "6";
  } else if (j == Joiner::kInto) {
    sign = "96";
  } else if (j == Joiner::kBy) {
    // "by" joins only a number or a word after a blank, not a sign.
    const unsigned char c = static_cast<unsigned char>(e.in.inbuf[e.in.iptr]);
    if (e.in.iptr >= e.in.ibuflen || !(isdigitchar(c) || isspacechar(c))) return 0;
    sign = "0";
  } else {
    return 0;
  }
  outword(e, sign);
  stripblanks(e);
  e.scan.joinedword = 1;
  i = nextwordin(e, kDroppedCandidates);
  if (i >= 0) outword(e, droppedwords[i].data());
  return 1;
}

}  // namespace zan
