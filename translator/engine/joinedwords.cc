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

// A candidate as one little-endian number of its letters, the bytes of the
// number it takes, and its length.
struct Candidate {
  uint64_t packed = 0;
  uint64_t mask = 0;
  int len = 0;
};

constexpr Candidate candidate(std::string_view s) {
  Candidate c;
  for (size_t k = 0; k < s.size(); ++k) {
    c.packed |= uint64_t{static_cast<unsigned char>(s[k])} << (8 * k);
    c.mask |= uint64_t{0xff} << (8 * k);
  }
  c.len = static_cast<int>(s.size());
  return c;
}

// Braille as outwordfixed takes it: at the start of kFixedWord bytes, zero
// after it, so that it is written in one move of fixed size.
struct Cells {
  char c[kFixedWord] = {};
  int len = 0;
};

constexpr Cells cells(std::string_view s) {
  Cells b;
  for (size_t k = 0; k < s.size(); ++k) b.c[k] = s[k];
  b.len = static_cast<int>(s.size());
  return b;
}

// A list of candidates with what each is written as, and the first letters
// they begin with as bits: in a long list most words that follow begin
// with none of them and are passed over at once.
template <int N>
struct Candidates {
  Candidate of[N > 0 ? N : 1] = {};
  Cells braille[N > 0 ? N : 1] = {};
  uint32_t firsts = 0;
  constexpr explicit Candidates(const Contraction* t) {
    for (int i = 0; i < N; ++i) of[i] = candidate(t[i].pattern);
    for (int i = 0; i < N; ++i) braille[i] = cells(t[i].replacement);
    for (int i = 0; i < N; ++i) firsts |= uint32_t{1} << (t[i].pattern[0] - 'a');
  }
  // Words written letter for letter.
  constexpr explicit Candidates(const std::string_view* t) {
    for (int i = 0; i < N; ++i) of[i] = candidate(t[i]);
    for (int i = 0; i < N; ++i) braille[i] = cells(t[i]);
    for (int i = 0; i < N; ++i) firsts |= uint32_t{1} << (t[i][0] - 'a');
  }
};
// The four joined-word tables are lists of one length, so that one path
// serves them all.
constexpr int kJoinedWords = kOfWords;
static_assert(kAndWords == kJoinedWords && kForWords == kJoinedWords &&
                  kWithWords == kJoinedWords,
              "the joined-word tables are of one length");
using JoinedList = Candidates<kJoinedWords>;
constexpr JoinedList kOfCandidates{ofwords};
constexpr JoinedList kAndCandidates{andwords};
constexpr JoinedList kForCandidates{forwords};
constexpr JoinedList kWithCandidates{withwords};
constexpr Candidates<kDroppedWords> kDroppedCandidates{droppedwords};

// The first candidate that the run of small letters at p equals, or -1;
// x holds the eight bytes from p on.  A candidate is equal when its letters
// stand at p and the run of small letters ends with them, at the end of the
// line or before a byte that is no small letter.
template <int N>
[[gnu::always_inline]] inline int firstequal(uint64_t x, int p, int end,
                                             const Candidates<N>& list) {
  // Unrolled, so that each candidate is compared with numbers known when
  // building.
#pragma GCC unroll 16
  for (int i = 0; i < N; ++i) {
    const Candidate& c = list.of[i];
    if ((x & c.mask) != c.packed || p + c.len > end) continue;
    if (p + c.len == end || !islowerletter(static_cast<unsigned char>(x >> (8 * c.len)))) return i;
  }
  return -1;
}

// The same near the end of the buffer, a byte at a time.
template <int N>
int firstequalnearend(const char* in, int p, int end, const Candidates<N>& list) {
  uint64_t x = 0;
  int n = 0;
  while (p + n < end && n <= kLongestCandidate &&
         islowerletter(static_cast<unsigned char>(in[p + n]))) {
    x |= uint64_t{static_cast<unsigned char>(in[p + n])} << (8 * n);
    ++n;
  }
  for (int i = 0; i < N; ++i)
    if (list.of[i].len == n && list.of[i].packed == x) return i;
  return -1;
}

inline uint64_t load8(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  if constexpr (std::endian::native != std::endian::little) x = __builtin_bswap64(x);
  return x;
}

// Candidate i, found at p, consumed as getword would consume it; or -1.
template <int N>
[[gnu::always_inline]] inline int take(EngineContext& e, const Candidates<N>& list, int p, int i) {
  const int n = list.of[i].len;
  // A word with an accented letter is none of the candidates, which are
  // the words without accents.
  if (e.in.accents != 0 && hasaccent(e.in, p, p + n)) return -1;
  e.in.iptr = static_cast<int16_t>(p + n);
  ++e.wordcount;
  return i;
}

template <int N>
[[gnu::always_inline]] inline int nextwordin(EngineContext& e, const Candidates<N>& list) {
  const char* in = e.in.inbuf;
  const int end = e.in.ibuflen;
  int p = e.in.iptr;
  while (p < end && in[p] == ' ') ++p;
  if (p >= end) return -1;
  if constexpr (N > 2) {
    const unsigned c = static_cast<unsigned>(static_cast<unsigned char>(in[p])) - 'a';
    if (c >= 26 || ((list.firsts >> c) & 1) == 0) return -1;
  }
  const int i = InputLine::kSize - p >= 8 ? firstequal(load8(in + p), p, end, list)
                                          : firstequalnearend(in, p, end, list);
  return i < 0 ? -1 : take(e, list, p, i);
}

enum class Joiner : uint8_t { kNone, kOf, kAnd, kFor, kWith, kTo, kInto, kBy };

// The seven words told apart by one multiplication: a multiplier under
// which each word's number lands in a slot of its own among eight, found
// when building.
constexpr std::string_view kJoinerWords[] = {"of", "and", "for", "with", "to", "into", "by"};
constexpr Joiner kJoinerOf[] = {Joiner::kOf, Joiner::kAnd,  Joiner::kFor, Joiner::kWith,
                                Joiner::kTo, Joiner::kInto, Joiner::kBy};
constexpr int kJoinerShift = 61;

constexpr uint64_t joinerslot(uint64_t x, uint64_t k) { return (x * k) >> kJoinerShift; }

constexpr uint64_t joinermultiplier() {
  for (uint64_t i = 0; i < 1000; ++i) {
    const uint64_t k = 0x9E3779B97F4A7C15u * (2 * i + 1);
    uint32_t used = 0;
    bool apart = true;
    for (std::string_view w : kJoinerWords) {
      const uint32_t bit = uint32_t{1} << joinerslot(candidate(w).packed, k);
      apart = apart && (used & bit) == 0;
      used |= bit;
    }
    if (apart) return k;
  }
  return 0;
}
constexpr uint64_t kJoinerMultiplier = joinermultiplier();
static_assert(kJoinerMultiplier != 0, "the seven words land in slots of their own");

// By slot: the word, which it is, and for the four written together with
// the word after them, the list of those words.  The slot no word lands
// in holds zero, which only the empty word is, and that lands elsewhere.
struct JoinerSlots {
  uint64_t word[8] = {};
  Joiner joiner[8] = {};
  const JoinedList* list[8] = {};
  constexpr JoinerSlots() {
    const JoinedList* const lists[] = {&kOfCandidates, &kAndCandidates, &kForCandidates,
                                       &kWithCandidates, nullptr, nullptr, nullptr};
    for (int i = 0; i < 7; ++i) {
      const uint64_t x = candidate(kJoinerWords[i]).packed;
      const uint64_t s = joinerslot(x, kJoinerMultiplier);
      word[s] = x;
      joiner[s] = kJoinerOf[i];
      list[s] = lists[i];
    }
  }
};
constexpr JoinerSlots kJoinerSlots;
static_assert(kJoinerSlots.word[joinerslot(0, kJoinerMultiplier)] != 0,
              "the empty word is none of the seven");

// The slot of the seven words the lowered word is, or -1: its first eight
// bytes, zero after the word, are one of the seven numbers or none.
int joinerof(const char* w) {
  uint64_t x;
  std::memcpy(&x, w, 8);
  if constexpr (std::endian::native != std::endian::little) x = __builtin_bswap64(x);
  const uint64_t s = joinerslot(x, kJoinerMultiplier);
  return kJoinerSlots.word[s] == x ? static_cast<int>(s) : -1;
}

// The braille of the one-cell words attached to what follows.
constexpr Cells kToSign = cells("6");
constexpr Cells kIntoSign = cells("96");
constexpr Cells kBySign = cells("0");

}  // namespace

namespace {

// "of", "and", "for" or "with": the word after it, when it is one of the
// list, is written together with it.
[[gnu::noinline]] int16_t joinnext(EngineContext& e, const JoinedList& list) {
  const int i = nextwordin(e, list);
  if (i < 0) return 0;
  outwordfixed(e, list.braille[i].c, list.braille[i].len);
  return 1;
}

// "to", "into" or "by": its sign is attached to the word after it, which
// is written letter for letter when it is one of the dropped words.
[[gnu::noinline]] int16_t attach(EngineContext& e, Joiner j) {
  // Mostly one blank and a letter follow: a word after it on the line, and
  // only the blank to pass over.
  const char* in = e.in.inbuf;
  const int p = e.in.iptr;
  const bool word =
      p + 1 < e.in.ibuflen && in[p] == ' ' && isletter(static_cast<unsigned char>(in[p + 1]));
  if (!word && islastword(e)) return 0;
  const Cells* sign = nullptr;
  if (j == Joiner::kTo) {
    sign = &kToSign;
  } else if (j == Joiner::kInto) {
    sign = &kIntoSign;
  } else {
    // "by" joins only a number or a word after a blank, not a sign.
    const unsigned char c = static_cast<unsigned char>(e.in.inbuf[e.in.iptr]);
    if (e.in.iptr >= e.in.ibuflen || !(isdigitchar(c) || isspacechar(c))) return 0;
    sign = &kBySign;
  }
  outwordfixed(e, sign->c, sign->len);
  if (word)
    e.in.iptr = static_cast<int16_t>(p + 1);
  else
    stripblanks(e);
  e.scan.joinedword = 1;
  const int i = nextwordin(e, kDroppedCandidates);
  if (i >= 0) outwordfixed(e, kDroppedCandidates.braille[i].c, kDroppedCandidates.braille[i].len);
  return 1;
}

}  // namespace

bool joiningword(const char* word) { return joinerof(word) >= 0; }

int16_t specialwordhandler(EngineContext& e, const char* word) {
  // Only the few words that can join are looked at further.  The
  // end-of-line test walks the rest of the line, so the joined-word tables
  // go without it: the word of small letters they look for is itself a
  // letter after this one, and with none there they find nothing anyway.
  const int slot = joinerof(word);
  if (slot < 0) return 0;
  const JoinedList* list = kJoinerSlots.list[slot];
  if (list == nullptr) return attach(e, kJoinerSlots.joiner[slot]);
  // Mostly one blank stands between the joining word and the next, well
  // inside the buffer: the next word is then compared in place, as
  // nextwordin would compare it after passing the blank, and everything
  // else is left to joinnext.
  const char* in = e.in.inbuf;
  const int end = e.in.ibuflen;
  const int p = e.in.iptr + 1;
  if (p >= end || InputLine::kSize - p < 8 || in[p - 1] != ' ' || in[p] == ' ')
    return joinnext(e, *list);
  int i = firstequal(load8(in + p), p, end, *list);
  if (i >= 0) i = take(e, *list, p, i);
  if (i < 0) return 0;
  outwordfixed(e, list->braille[i].c, list->braille[i].len);
  return 1;
}

}  // namespace zan
