// The Grade 2 rule steps and the contraction search on a lowered word.
//
// The steps run in a fixed order, each on the word as the previous one left
// it, and each replacement carries the protection mark.  Replacements are
// never empty, so two unmarked letters that stand side by side after any
// steps stood side by side in the word as read: a pattern matches the word
// at some stage exactly where it matches the word as read over letters no
// step has replaced yet.  So every pattern of the steps, of cnt and of
// except is found once, in one pass of an automaton over the word as read,
// and each step afterwards is a few bit operations on the positions of the
// word as read: which are replaced, and by what.  The cost per letter is bounded, however
// long the word and however many of the patterns it holds.
#include "translator/engine/wordsteps.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/engine/charclass.h"
#include "translator/engine/packed16.h"
#include "translator/engine/tables.h"

namespace zan {

using namespace wordsteps;

// ---- The building blocks on the word itself ------------------------------

namespace {

constexpr bool same_letter(char a, char b) { return tolowerletter(a) == tolowerletter(b); }

// Whether s holds the pattern, whose first character is already known to
// match; the patterns are a few letters long, shorter than a call to memcmp.
inline bool same_tail(std::string_view pat, const char* s) {
  for (size_t k = 1; k < pat.size(); ++k)
    if (s[k] != pat[k]) return false;
  return true;
}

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
  int i = from;
  while (i + plen <= to && !match(i)) ++i;
  if (i + plen > to) return;  // nothing to replace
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

// ---- The patterns ----------------------------------------------------------

struct Step {
  std::string_view pattern;
  std::string_view replacement;
};

// A built-in replacement as one number: its characters from the lowest
// byte, and in the top byte, which no replacement reaches, its length and
// that of the pattern it replaces, so that a replacement is kept and
// written out with one store and one load.
constexpr int kRepShift = 56;
constexpr int kWidthShift = kRepShift + 3;
constexpr uint64_t replacement(std::string_view rep, size_t width) {
  return pack8(rep) | uint64_t{rep.size()} << kRepShift | uint64_t{width} << kWidthShift;
}
constexpr int replength(uint64_t pk) { return static_cast<int>(pk >> kRepShift) & 7; }
constexpr int patternwidth(uint64_t pk) { return static_cast<int>(pk >> kWidthShift); }
// (And of two letters or more, as the prefix steps' first test takes it.)
constexpr bool fits(const Step& s) {
  return s.replacement.size() < 8 && s.pattern.size() >= 2 && s.pattern.size() < 32;
}

// What the steps of a list need when they run, side by side and apart from
// their text: the steps of a list are looked at for most words, and in
// entries that hold the text as well they took a line of memory each,
// hardly ever still at hand when the next new word comes.
template <size_t N>
struct StepCodes {
  // The pattern as the head of a word: a prefix step is tested with a
  // comparison or two rather than letter by letter, whose branches the
  // steps' many patterns in "be" made hard to foresee.
  Packed16 head[N] = {};
  uint64_t packed[N] = {};  // the replacement
  uint8_t len[N] = {};      // the pattern's length
  // The patterns' first two letters, each once: a word that begins with
  // none of them is passed over before its steps are tried one by one.
  uint16_t twos[N] = {};
  size_t distinct = 0;
  constexpr explicit StepCodes(const Step (&steps)[N]) {
    for (size_t k = 0; k < N; ++k) {
      head[k] = pack16(steps[k].pattern);
      packed[k] = replacement(steps[k].replacement, steps[k].pattern.size());
      len[k] = static_cast<uint8_t>(steps[k].pattern.size());
      const auto two = static_cast<uint16_t>(head[k].lo & 0xffff);
      bool seen = false;
      for (size_t j = 0; j < distinct; ++j) seen = seen || twos[j] == two;
      if (!seen) twos[distinct++] = two;
    }
  }
};


// The anywhere steps, in the order they are taken.
enum StepId : uint8_t {
  kBleStep,
  kOffStep,
  kNotStart4First,
  kNotStart5First = kNotStart4First + 3,
  kDoublesFirst = kNotStart5First + 11,
  kEaStep = kDoublesFirst + 5,
  kAnywhereSteps
};
constexpr Step kAnywhere[kAnywhereSteps] = {
    {"ble", "#"},   {"off", "(f"},

    {"ong", ";g"},  {"ful", ";l"},  {"ity", ";y"},

    {"ance", ".e"}, {"ence", ";e"}, {"ally", ",y"}, {"less", ".s"},  {"ment", ";t"}, {"ness", ";s"},
    {"ound", ".d"}, {"ount", ".t"}, {"sion", ".n"}, {"ation", ",n"}, {"tion", ";n"},

    {"bb", "2"},    {"cc", "3"},    {"dd", "4"},    {"ff", "6"},     {"gg", "7"},

    {"ea", "1"},
};

constexpr Step kBowCnt4[] = {{"com", "-"}, {"con", "3"}, {"dis", "4"}};
constexpr Step kBowCnt6[] = {{"better", "bett}"}, {"friend", "fr"}};
constexpr Step kMistake[] = {{"mistake", "mistake"}};
constexpr Step kBowCnt9[] = {{"immediate", "imm"}, {"question", "\"q"}};
constexpr Step kUnquestion[] = {{"unquestion", "un\"q"}};
constexpr Step kPrefixSteps[] = {
    {"bee", "bee"},        {"bede", "2de"},     {"begin", "2g9"},    {"beh", "2h"},
    {"betr", "2tr"},       {"fever", "fev}"},   {"together", "tgr"}, {"bestr", "2/r"},
    {"bedevil", "2devil"}, {"befriend", "2fr"},
};
constexpr Step kRePre[] = {{"re", "re"}, {"pre", "pre"}};

constexpr StepCodes kAnywhereCodes{kAnywhere};
constexpr StepCodes kBowCnt4Codes{kBowCnt4};
constexpr StepCodes kBowCnt6Codes{kBowCnt6};
constexpr StepCodes kMistakeCodes{kMistake};
constexpr StepCodes kBowCnt9Codes{kBowCnt9};
constexpr StepCodes kUnquestionCodes{kUnquestion};
constexpr StepCodes kPrefixCodes{kPrefixSteps};
constexpr StepCodes kRePreCodes{kRePre};

// The cnt entries in table order, one list.
constexpr int countcnt() {
  int k = 0;
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) ++k;
  return k;
}
constexpr int kCntEntries = countcnt();

struct CntList {
  const Contraction* of[kCntEntries] = {};
  uint64_t packed[kCntEntries] = {};
  constexpr CntList() {
    int k = 0;
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) {
        packed[k] = replacement(cnt[g][s].replacement, cnt[g][s].pattern.size());
        of[k++] = &cnt[g][s];
      }
  }
};
constexpr CntList kCnt;

constexpr int maxcntlength() {
  int m = 0;
  for (int k = 0; k < kCntEntries; ++k)
    if (static_cast<int>(kCnt.of[k]->pattern.size()) > m)
      m = static_cast<int>(kCnt.of[k]->pattern.size());
  return m;
}
constexpr int kMaxCnt = maxcntlength();

// The except entries, counted.
constexpr int countexcept() {
  int k = 0;
  while (!except[k].pattern.empty()) ++k;
  return k;
}
constexpr int kExceptEntries = countexcept();

// ---- The automaton ---------------------------------------------------------
//
// One state for each beginning of a pattern (the anywhere steps, cnt and
// except), over the small letters; any other character leads back to the
// start.
// After each letter the state is the longest beginning of a pattern that
// ends there, and its outputs are every pattern that ends there.  The
// states with outputs are numbered last, so that one comparison passes
// over the others.

constexpr int kLetters = 26;
constexpr int kClasses = kLetters + 1;  // the letters, then everything else
constexpr int kMaxStates = 640;
constexpr int kMaxOutputs = 1024;
constexpr int kMaxPerState = 16;
constexpr int kExceptFirst = kAnywhereSteps + kCntEntries;

// A pattern ending at the current letter: its length and what it is (an
// anywhere step below kAnywhereSteps, then a cnt index from there, then an
// except index from kExceptFirst).  Only the anywhere steps and the except
// entries are kept as a list of outputs of their state; the cnt entries of
// a state are kept as the set of their lengths and a small table of their
// replacements by length, looked at only when the search takes a match.
struct Output {
  uint8_t len;
  uint8_t code;
  bool except;  // an except entry: hardly ever
};

constexpr Output output(int len, int code) {
  Output o{};
  o.len = static_cast<uint8_t>(len);
  o.code = static_cast<uint8_t>(code);
  o.except = code >= kExceptFirst;
  return o;
}

// The moves are kept as one table of rows of kRow, each entry the row of
// the next state, so that a letter costs one load.  After the moves a row
// holds what the letter that leads to its state brings, in the line of
// memory the next letter's move is read from: the lengths of the state's
// cnt entries as bits (bit len - kMinPattern) and, above them, the state's
// number among those with outputs (0 for one without).  Those with outputs
// in the list as well (the anywhere steps and except) are numbered last,
// from kListedFirst or above, so that the top bit of what the row holds
// says that the list is to be looked at; the rows of the states from
// kListedFirst hold where their outputs begin in outs and end (some have
// none in the list, only cnt entries).
constexpr int kRow = 32;
constexpr int kFound = kClasses;
constexpr int kOutBegin = kClasses + 1;
constexpr int kOutEnd = kClasses + 2;
constexpr int kListedFirst = 128;
static_assert(kOutEnd < kRow && kMaxStates * kRow <= 65536, "rows of a state fit in 16 bits");

// The replacements of a state's cnt entries, by its number and the length
// less kMinPattern: a state's in one line of memory.
constexpr int kCntSlots = 8;
constexpr int kMaxNumbered = 256;

struct Automaton {
  // The next state's row, by row and class; a row is one line of memory.
  alignas(64) uint16_t go[kMaxStates * kRow] = {};
  uint64_t cntpacked[kMaxNumbered * kCntSlots] = {};  // as replacement() makes them
  Output outs[kMaxOutputs] = {};
  int states = 1;
  int quiet = 0;   // the states below this have no outputs
  int listed = 0;  // the number of the first state with listed outputs

  constexpr Automaton() {
    uint16_t next[kMaxStates][kClasses] = {};
    // The tree of beginnings; -1 where none goes on.
    int16_t tree[kMaxStates][kLetters] = {};
    for (auto& row : tree)
      for (auto& t : row) t = -1;
    Output own[kMaxStates][kMaxPerState] = {};
    int owns[kMaxStates] = {};
    auto insert = [&](std::string_view p, int code) {
      int s = 0;
      for (char ch : p) {
        const int c = ch - 'a';
        if (tree[s][c] < 0) tree[s][c] = static_cast<int16_t>(states++);
        s = tree[s][c];
      }
      own[s][owns[s]++] = output(static_cast<int>(p.size()), code);
    };
    for (int k = 0; k < kAnywhereSteps; ++k) insert(kAnywhere[k].pattern, k);
    for (int k = 0; k < kCntEntries; ++k) insert(kCnt.of[k]->pattern, kAnywhereSteps + k);
    for (int k = 0; k < kExceptEntries; ++k) insert(except[k].pattern, kExceptFirst + k);
    // Breadth first, so that a state's fallback (its longest proper ending
    // that is a state too) is complete before the state.
    int fail[kMaxStates] = {};
    int order[kMaxStates] = {};
    int head = 0, tail = 0;
    Output all[kMaxStates][kMaxPerState] = {};
    int alls[kMaxStates] = {};
    for (int c = 0; c < kLetters; ++c) {
      if (tree[0][c] >= 0) {
        next[0][c] = static_cast<uint16_t>(tree[0][c]);
        fail[tree[0][c]] = 0;
        order[tail++] = tree[0][c];
      } else {
        next[0][c] = 0;
      }
    }
    next[0][kLetters] = 0;
    while (head < tail) {
      const int s = order[head++];
      // Its own outputs, then those of its fallback.
      for (int k = 0; k < owns[s]; ++k) all[s][alls[s]++] = own[s][k];
      for (int k = 0; k < alls[fail[s]]; ++k) all[s][alls[s]++] = all[fail[s]][k];
      for (int c = 0; c < kLetters; ++c) {
        const int t = tree[s][c];
        if (t >= 0) {
          fail[t] = next[fail[s]][c];
          next[s][c] = static_cast<uint16_t>(t);
          order[tail++] = t;
        } else {
          next[s][c] = next[fail[s]][c];
        }
      }
      next[s][kLetters] = 0;
    }
    // Renumbered: the quiet states first, the start staying 0, then those
    // with cnt entries only, then those with listed outputs, and each kind
    // breadth first, the shallow states that nearly every word meets first:
    // so the outputs of those states, kept in the order of the states,
    // share a few lines of memory.
    auto haslisted = [&](int s) {
      for (int j = 0; j < alls[s]; ++j)
        if (all[s][j].code < kAnywhereSteps || all[s][j].code >= kExceptFirst) return true;
      return false;
    };
    int id[kMaxStates] = {};
    int k = 0;
    id[0] = k++;
    for (int b = 0; b < tail; ++b)
      if (alls[order[b]] == 0) id[order[b]] = k++;
    quiet = k;
    for (int b = 0; b < tail; ++b)
      if (alls[order[b]] != 0 && !haslisted(order[b])) id[order[b]] = k++;
    listed = k - quiet + 1;
    for (int b = 0; b < tail; ++b)
      if (haslisted(order[b])) id[order[b]] = k++;
    uint16_t moved[kMaxStates][kClasses] = {};
    for (int s = 0; s < states; ++s)
      for (int c = 0; c < kClasses; ++c) moved[id[s]][c] = static_cast<uint16_t>(id[next[s][c]]);
    for (int s = 0; s < states; ++s)
      for (int c = 0; c < kRow; ++c)
        go[s * kRow + c] = static_cast<uint16_t>(c < kClasses ? moved[s][c] * kRow : 0);
    int o = 0;
    for (int t = quiet; t < states; ++t) {
      int s = 0;
      while (id[s] != t) ++s;
      const int number = t - quiet + 1;
      go[t * kRow + kOutBegin] = static_cast<uint16_t>(o);
      unsigned lengths = 0;
      for (int j = 0; j < alls[s]; ++j) {
        const Output out = all[s][j];
        if (out.code >= kAnywhereSteps && out.code < kExceptFirst) {
          lengths |= 1u << (out.len - kMinPattern);
          cntpacked[number * kCntSlots + out.len - kMinPattern] =
              kCnt.packed[out.code - kAnywhereSteps];
        } else {
          outs[o++] = out;
        }
      }
      go[t * kRow + kOutEnd] = static_cast<uint16_t>(o);
      go[t * kRow + kFound] = static_cast<uint16_t>(lengths | number << 8);
    }
  }
};
constexpr Automaton kAutomaton;
static_assert(kAutomaton.states - kAutomaton.quiet < kMaxNumbered, "a state's number in a byte");
static_assert(kAutomaton.listed >= kListedFirst,
              "the states with listed outputs numbered where the top bit says so");

// Every pattern distinct, so that at one position at most one cnt entry of
// each length can match and the tie-break by table order never arises.
constexpr bool distinct() {
  for (int a = 0; a < kCntEntries; ++a)
    for (int b = a + 1; b < kCntEntries; ++b)
      if (kCnt.of[a]->pattern == kCnt.of[b]->pattern) return false;
  for (int a = 0; a < kAnywhereSteps; ++a)
    for (int b = a + 1; b < kAnywhereSteps; ++b)
      if (kAnywhere[a].pattern == kAnywhere[b].pattern) return false;
  return true;
}
static_assert(distinct(), "a pattern given twice");

// Every built-in replacement but the except ones is kept in one number.
constexpr bool short_replacements() {
  for (int k = 0; k < kCntEntries; ++k)
    if (!fits(Step{kCnt.of[k]->pattern, kCnt.of[k]->replacement})) return false;
  bool all = true;
  auto of = [&](const Step& s) { all = all && fits(s); };
  for (const Step& s : kAnywhere) of(s);
  for (const Step& s : kBowCnt4) of(s);
  for (const Step& s : kBowCnt6) of(s);
  for (const Step& s : kBowCnt9) of(s);
  for (const Step& s : kPrefixSteps) of(s);
  for (const Step& s : kMistake) of(s);
  for (const Step& s : kUnquestion) of(s);
  for (const Step& s : kRePre) of(s);
  return all;
}
static_assert(short_replacements(), "a replacement of eight characters or more");
static_assert(kExceptFirst + kExceptEntries < 256, "codes fit in a byte");

// The room the steps take for a word: kWork characters and sixteen more, so
// that pieces of it can be read and written sixteen at a time.
constexpr int kRoom = kWork + 16;

// The positions p..p+len-1 as bits (len < 64).
constexpr uint64_t span(int from, int len) { return ((uint64_t{1} << len) - 1) << from; }

// Where the patterns stand in the word as read.
struct Matches {
  uint32_t steps;    // the anywhere steps that match somewhere
  uint32_t lengths;  // the lengths of cnt entries that match somewhere, as bits
  // Where each anywhere step in steps matches, as bits of its first
  // positions; the others are left as they come.
  uint64_t where[kAnywhereSteps];
  // After each letter, what its state's row holds at kFound: the lengths
  // of the cnt entries that end there and the state's number.
  alignas(16) uint16_t found[kWork];
  // The lengths alone (bit len - kMinPattern), zero past the word (in the
  // first block of sixteen for a word of up to sixteen letters, else in
  // all three).  A cnt entry's place is kept only as its last letter: the
  // search asks for the matches of a few lengths, and most of those a word
  // holds are never taken.
  alignas(16) uint8_t cntends[kWork];
  int n;                   // the letters of the word
  uint64_t exstarts;       // where except patterns begin: hardly ever
  uint64_t exlengths[64];  // their lengths, where a bit of exstarts is set

  uint64_t step(int code) const { return where[code]; }
  // Where cnt entries of len letters begin.
  uint64_t starts(int len) const {
    const int bit = len - kMinPattern;
#if defined(__SSE2__)
    // The bit of each byte moved to its top, where a byte mask reads it;
    // shifting pairs of bytes by less than eight moves none across.
    static_assert(kWork == 48, "three stores of sixteen ends");
    const __m128i by = _mm_cvtsi32_si128(7 - bit);
    const auto top = [&](int k) {
      const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(cntends + k));
      return uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_sll_epi16(v, by)))};
    };
    uint64_t last = top(0);
    if (n > 16) last |= top(16) << 16 | top(32) << 32;
#else
    uint64_t last = 0;
    for (int k = 0; k < n; ++k) last |= uint64_t{(cntends[k] >> bit) & 1u} << k;
#endif
    return last >> (len - 1);
  }
};
static_assert(kMaxCnt - kMinPattern < 8, "the lengths of cnt entries ending at a letter in a byte");

// Bytes of all ones, then of zeros: sixteen from kWork - n have ones for
// the first n (none for n down to -32, up to sixteen of them).
struct Within {
  uint8_t at[kWork + 48] = {};
  constexpr Within() {
    for (int k = 0; k < kWork; ++k) at[k] = 0xff;
  }
};
constexpr Within kWithin;

// The pairs of letters whose rows are fetched ahead of the chain: two to
// six were alike in trials, within what the trials could tell apart, and
// each pair costs five instructions a word, so two it is.
constexpr int kFetchedPairs = 2;

void findmatches(const char* p, int n, Matches& m) {
  const Automaton& a = kAutomaton;
  uint32_t steps = 0;
  uint64_t exstarts = 0;
  // Each letter's class, where its move is read in its state's row: a small
  // letter's place in the alphabet, kLetters for any other character (below
  // "a" it wraps round to a large number).  Eight letters a turn, and the
  // letters past the word's end (p has room for them) rather than a test
  // for the last few: most of the cost of a letter was the turn.
  static_assert(kRoom >= kWork + 16 && kWork >= kWordMax + 8, "classes found sixteen at a time");
  alignas(16) uint8_t classes[kWork];
#if defined(__SSE2__)
  // One block for a word of up to sixteen letters, else all three: a word
  // of 17 to 32 letters is about as common as one of 33 to 40, and a test
  // between them cost more than the block it saved.
  const auto classify = [&](int k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    _mm_store_si128(reinterpret_cast<__m128i*>(classes + k),
                    _mm_min_epu8(_mm_sub_epi8(v, _mm_set1_epi8('a')), _mm_set1_epi8(kLetters)));
  };
  classify(0);
  if (n > 16) {
    classify(16);
    classify(32);
  }
#else
  // All the buffer holds: the turns of eight read past the word's end.
  for (int k = 0; k < kWork; ++k) {
    const unsigned c = static_cast<unsigned>(static_cast<unsigned char>(p[k])) - 'a';
    classes[k] = static_cast<uint8_t>(c < kLetters ? c : kLetters);
  }
#endif
  // A new word comes long after the last, and by then most rows of the
  // moves are gone from the nearest memory: the chain below would wait for
  // each in turn.  The rows of the states one letter leads to from the
  // start are read so often that they stay near; the rows two letters lead
  // to, where the chain mostly goes next, are fetched first, at once, for
  // the word's first letters (classes stand past a short word, and what
  // they fetch is only of no use).
  static_assert(kWork >= 16 && kFetchedPairs < 16, "the first classes are there");
#pragma GCC unroll 8
  for (int k = 0; k < kFetchedPairs; ++k)
    __builtin_prefetch(&a.go[a.go[a.go[classes[k]] + classes[k + 1]]]);
  // The chain: what each state holds is read from the line its next move
  // comes from, and is no part of the chain.  The column of a letter's
  // class is found apart from the chain, so that one state leads to the
  // next by a single load with no addition before it; the empty statement
  // keeps the compiler from making the two one index again.  (The row as a
  // size, so that kFound is part of the address; each store on its own, as
  // the stores put together cost more than they save.)
  uint16_t* const found = m.found;
  size_t row = 0;
  for (int j = 0; j < n; j += 8) {
#pragma GCC unroll 8
    for (int q = 0; q < 8; ++q) {
      const uint16_t* column = a.go + classes[j + q];
      asm("" : "+r"(column));
      row = column[row];
      found[j + q] = a.go[row + kFound];
      asm("" ::: "memory");
    }
  }
  // The lengths found, and the states with listed outputs, sixteen letters
  // at a time; past the letters taken, nothing is.
  uint64_t listed = 0;
  uint32_t lengths = 0;
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi16(0xff);
  __m128i any = _mm_setzero_si128();
  const auto gather = [&](int k) {
    const __m128i lo = _mm_load_si128(reinterpret_cast<const __m128i*>(found + k));
    const __m128i hi = _mm_load_si128(reinterpret_cast<const __m128i*>(found + k + 8));
    // The letters of the word in this block: the states past its end are
    // those of whatever follows it, or none (the block may lie past it).
    const __m128i in = _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(kWithin.at + kWork - (n - k)));
    const __m128i flags =
        _mm_packs_epi16(lo, hi);  // the sign of each, as the top bit of a byte
    listed |= uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(flags, in)))} << k;
    const __m128i ends =
        _mm_and_si128(_mm_packus_epi16(_mm_and_si128(lo, low), _mm_and_si128(hi, low)), in);
    _mm_store_si128(reinterpret_cast<__m128i*>(m.cntends + k), ends);
    any = _mm_or_si128(any, ends);
  };
  gather(0);
  if (n > 16) {
    gather(16);
    gather(32);
  }
  // The lengths in any byte.
  any = _mm_or_si128(any, _mm_shuffle_epi32(any, 0x4e));
  any = _mm_or_si128(any, _mm_shuffle_epi32(any, 0xb1));
  any = _mm_or_si128(any, _mm_shufflelo_epi16(any, 0xb1));
  any = _mm_or_si128(any, _mm_srli_epi16(any, 8));
  lengths = static_cast<uint32_t>(_mm_cvtsi128_si32(any)) & 0xff;
#else
  for (int k = 0; k < n; ++k) {
    m.cntends[k] = static_cast<uint8_t>(found[k]);
    lengths |= m.cntends[k];
    if ((found[k] >> 8) >= kListedFirst) listed |= uint64_t{1} << k;
  }
#endif
  for (; listed != 0; listed &= listed - 1) {
    // An anywhere step or an except entry ends here.  A pattern of len
    // letters begins at k + 1 - len.
    const int k = __builtin_ctzll(listed);
    const uint16_t* const r = &a.go[(a.quiet + (found[k] >> 8) - 1) * kRow];
    const uint64_t past = uint64_t{2} << k;
    for (const Output* o = &a.outs[r[kOutBegin]]; o != &a.outs[r[kOutEnd]]; ++o) {
      const int i = k + 1 - o->len;
      if (!o->except) {
        // A step's set is cleared when it is first found.
        const uint64_t had = (steps >> o->code) & 1 ? m.where[o->code] : 0;
        m.where[o->code] = had | past >> o->len;
        steps |= uint32_t{1} << o->code;
      } else [[unlikely]] {
        const uint64_t had = (exstarts >> i) & 1 ? m.exlengths[i] : 0;
        m.exlengths[i] = had | uint64_t{1} << o->len;
        exstarts |= uint64_t{1} << i;
      }
    }
  }
  m.steps = steps;
  m.n = n;
  m.lengths = lengths << kMinPattern;
  m.exstarts = exstarts;
}

// ---- The word as read, with what replaces its stretches --------------------

// Only the entries at the heads are ever read, so the arrays are left as
// they come.
struct Replaced {
  uint64_t taken = 0;    // positions replaced
  uint64_t heads = 0;    // the first position of each replaced stretch
  uint64_t excepts = 0;  // the heads of except entries' replacements
  int length = 0;        // the length of the word as the steps have left it
  uint64_t packed[kWork];  // a built-in replacement, as replacement() makes it
  const char* rep[kWork];  // an except entry's
  uint8_t replen[kWork];   // and its length
  uint8_t width[kWork];    // and that of its pattern

  // A built-in replacement of len letters, marked.
  void replace(int i, int len, uint64_t pk) {
    taken |= span(i, len);
    heads |= uint64_t{1} << i;
    packed[i] = pk;
  }
  // The same where the search keeps what it takes itself.
  void put(int i, uint64_t pk) {
    heads |= uint64_t{1} << i;
    packed[i] = pk;
  }
  // A step before the search: the steps' thresholds are on the length of
  // the word as they leave it, which the search has no use for.
  void step(int i, int len, uint64_t pk) {
    replace(i, len, pk);
    length -= len - replength(pk);
  }
  // An except entry's, unmarked and of any length.
  void except(int i, int len, std::string_view r) {
    taken |= span(i, len);
    heads |= uint64_t{1} << i;
    excepts |= uint64_t{1} << i;
    rep[i] = r.data();
    replen[i] = static_cast<uint8_t>(r.size());
    width[i] = static_cast<uint8_t>(len);
  }
};

// An anywhere step over the positions from..to-1 of the word as read: its
// matches over letters not yet replaced, leftmost first and without
// overlap.
[[gnu::always_inline]] inline void anywhere(Replaced& w, const Matches& m, int code, int from,
                                            int to) {
  const StepCodes<kAnywhereSteps>& st = kAnywhereCodes;
  const int len = st.len[code];
  if (to - from < len) return;
  uint64_t cand =
      m.step(code) & ~((uint64_t{1} << from) - 1) & ((uint64_t{1} << (to - len + 1)) - 1);
  for (; cand != 0; cand &= cand - 1) {
    const int i = __builtin_ctzll(cand);
    const uint64_t mine = span(i, len);
    if (w.taken & mine) continue;
    w.step(i, len, st.packed[code]);
  }
}

// The anywhere steps first..last-1 that match somewhere, in their order.
[[gnu::always_inline]] inline void anywheres(Replaced& w, const Matches& m, int first, int last,
                                             int from, int to) {
  const uint32_t some = m.steps & ((uint32_t{1} << last) - 1) & ~((uint32_t{1} << first) - 1);
  for (uint32_t b = some; b != 0; b &= b - 1) anywhere(w, m, __builtin_ctz(b), from, to);
}

// A prefix step: the word (of n characters, beginning with h) begins with
// the pattern, compared exactly, over letters not yet replaced.
template <size_t N>
[[gnu::always_inline]] inline void prefix(Replaced& w, Packed16 h, int n,
                                          const StepCodes<N>& st, size_t k) {
  const int len = st.len[k];
  const Packed16 mask = kKeep16.of[len];
  static_assert(kWork >= 16, "a word's first sixteen characters can be read");
  if (n < len || (((h.lo & mask.lo) ^ st.head[k].lo) | ((h.hi & mask.hi) ^ st.head[k].hi)) != 0)
    return;
  if (w.taken & span(0, len)) return;
  w.step(0, len, st.packed[k]);
}

// The first letters of a list of prefix steps, as bits: a word that begins
// with none of them, or whose first letter is replaced already, is passed
// over at once.
template <size_t N>
constexpr uint32_t firstletters(const Step (&steps)[N]) {
  uint32_t m = 0;
  for (const Step& s : steps) m |= uint32_t{1} << (s.pattern[0] - 'a');
  return m;
}

constexpr uint32_t kBowCnt4Firsts = firstletters(kBowCnt4);
constexpr uint32_t kBowCnt6Firsts = firstletters(kBowCnt6);
constexpr uint32_t kBowCnt9Firsts = firstletters(kBowCnt9);
constexpr uint32_t kPrefixFirsts = firstletters(kPrefixSteps);
constexpr uint32_t kMistakeFirsts = firstletters(kMistake);
constexpr uint32_t kUnquestionFirsts = firstletters(kUnquestion);
constexpr uint32_t kRePreFirsts = firstletters(kRePre);

// first: the word's first letter as one of those bits (none for another
// character or an empty word).
template <size_t N>
[[gnu::always_inline]] inline void prefixes(Replaced& w, Packed16 h, int n,
                                            const StepCodes<N>& steps, uint32_t firsts,
                                            uint32_t first) {
  if ((firsts & first) == 0 || (w.taken & 1) != 0) return;
  // (Every pattern has two letters or more, so a word of one, whatever
  // follows it, is passed over here or by the steps themselves.)
  const auto two = static_cast<uint16_t>(h.lo & 0xffff);
  bool some = false;
#pragma GCC unroll 16
  for (size_t k = 0; k < steps.distinct; ++k) some |= two == steps.twos[k];
  if (!some) return;
#pragma GCC unroll 16
  for (size_t k = 0; k < N; ++k) prefix(w, h, n, steps, k);
}

[[gnu::noinline]] const Contraction* scan_except(const char* p, int n) {
  for (int i = 0; !except[i].pattern.empty(); ++i) {
    const std::string_view pat = except[i].pattern;
    if (static_cast<int>(pat.size()) == n &&
        std::memcmp(pat.data(), p, static_cast<size_t>(n)) == 0)
      return &except[i];
  }
  return nullptr;
}

// The contraction search over the word p[0..n) as the steps before it left
// it (their replacements in w); p has kRoom characters.  Returns whether an except entry was taken.
//
// The search takes the longest cnt pattern anywhere in a piece (then the
// leftmost, then the first in table order), and searches the pieces on
// either side of it afresh, a piece equal to an except pattern being taken
// whole.  The same choices come from one pass over all the matches of the
// word, longest first and leftmost first within a length: a match is taken
// when none of its letters is taken yet, since the stretches the search
// has taken are exactly the borders between pieces.  A match that fits in
// a piece and comes before that piece's own choice in this order would
// have been the choice of the piece it was cut from, so each piece gets the
// contraction the search would give it; each new piece is then compared
// with except.  A piece holding a replacement of an earlier step holds a
// marked character, which no except pattern has.
//
// excepts: an except pattern stands somewhere in the word, as it hardly
// ever does; without, no piece is looked at, nor its borders found.
template <bool excepts>
bool searchwith(Replaced& w, const char* p, int n, const Matches& m) {
  const uint64_t before = w.taken;
  uint64_t taken = 0;  // by the search: the borders between its pieces
  bool excepted = false;
  auto whole = [&](int from, int to) {
    // Only a piece where an except pattern of its length begins.
    if constexpr (!excepts) return;
    const int len = to - from;
    if (((m.exstarts >> from) & 1) == 0 || ((m.exlengths[from] >> len) & 1) == 0) return;
    if ((before & span(from, len)) != 0) return;
    if (const Contraction* x = scan_except(p + from, len)) {
      taken |= span(from, len);
      w.except(from, len, x->replacement);
      excepted = true;
    }
  };
  whole(0, n);
  const uint64_t all = n == 0 ? 0 : span(0, n);
  for (uint32_t ls = m.lengths; ls != 0 && taken != all;
       ls &= ~(uint32_t{1} << (31 - __builtin_clz(ls)))) {
    const int len = 31 - __builtin_clz(ls);
    // The matches of this length whose first and last letters are not
    // taken, in turn; one taken rules out those that begin within it, and
    // one that reaches into a stretch taken is passed over.
    // A match's replacement is found from the state after its last letter.
    const uint64_t ones = (uint64_t{1} << len) - 1;
    const uint16_t* const last = m.found + (len - 1);
    const uint64_t* const reps = kAutomaton.cntpacked + (len - kMinPattern);
    uint64_t blocked = taken | before;
    for (uint64_t b = m.starts(len) & ~(blocked | blocked >> (len - 1)); b != 0; b &= b - 1) {
      const unsigned i = static_cast<unsigned>(__builtin_ctzll(b));
      const uint64_t mine = ones << i;
      if ((blocked & mine) != 0) continue;
      // The borders of the piece it stands in, before it is taken (the
      // word's ends where nothing is taken on a side).
      const uint64_t below = taken & span(0, i);
      const int from = 63 - __builtin_clzll((below << 1) | 1);
      const uint64_t above = taken & ~span(0, i + len);
      const int to = __builtin_ctzll(above | (uint64_t{1} << n));
      taken |= mine;
      blocked |= mine;
      w.put(static_cast<int>(i), reps[static_cast<size_t>(last[i] >> 8) * kCntSlots]);
      if constexpr (excepts) {
        whole(from, static_cast<int>(i));
        whole(static_cast<int>(i) + len, to);
        blocked = taken | before;
      }
    }
  }
  w.taken |= taken;
  return excepted;
}

bool search(Replaced& w, const char* p, int n, const Matches& m) {
  return m.exstarts != 0 ? searchwith<true>(w, p, n, m) : searchwith<false>(w, p, n, m);
}

// The word as the replacements make it, into out (at most cap characters);
// returns the count.
int spell(const Replaced& w, const char* p, int n, char* out, int cap) {
  int o = 0;
  int i = 0;
  auto letters = [&](int to) {
    for (; i < to; ++i)
      if (o < cap) out[o++] = p[i];
  };
  for (uint64_t h = w.heads; h != 0; h &= h - 1) {
    const int head = __builtin_ctzll(h);
    letters(head);
    if ((w.excepts >> head) & 1) {
      for (int k = 0; k < w.replen[head]; ++k)
        if (o < cap) out[o++] = w.rep[head][k];
      i = head + w.width[head];
    } else {
      const uint64_t pk = w.packed[head];
      for (int k = 0; k < replength(pk); ++k)
        if (o < cap) out[o++] = static_cast<char>(static_cast<char>(pk >> (8 * k)) | kMark);
      i = head + patternwidth(pk);
    }
  }
  letters(n);
  return o;
}

// The same without the marks, with no except entry among the replacements,
// from p into out, both of kRoom characters: sixteen characters at a time,
// the word never being longer than p, and most stretches between
// replacements shorter than that.
int spellfast(const Replaced& w, const char* p, int n, char* out) {
  static_assert(kWordMax + 16 <= kRoom, "sixteen characters can be written past the word");
  // (Sizes rather than ints: the positions are used as offsets, with no
  // widening each time.)
  char* o = out;
  size_t i = 0;
  auto letters = [&](size_t to) {
    std::memcpy(o, p + i, 16);
    if (to - i > 16) [[unlikely]]
      for (size_t k = 16; k < to - i; k += 16) std::memcpy(o + k, p + i + k, 16);
    o += to - i;
  };
  for (uint64_t h = w.heads; h != 0; h &= h - 1) {
    const size_t head = static_cast<size_t>(__builtin_ctzll(h));
    letters(head);
    // The top byte goes out as well, where the next store or the zeros
    // after the word write over it.
    const uint64_t pk = w.packed[head];
    uint64_t x = pk;
    if constexpr (std::endian::native != std::endian::little)
      x = __builtin_bswap64(x & ((uint64_t{1} << kRepShift) - 1));
    std::memcpy(o, &x, 8);
    o += (pk >> kRepShift) & 7;
    i = head + (pk >> kWidthShift);
  }
  letters(static_cast<size_t>(n));
  return static_cast<int>(o - out);
}

void clearmarks(Word& w) {
  // Eight at a time: the buffer has room past the longest word.
  for (int k = 0; k < w.n; k += 8) {
    uint64_t x;
    std::memcpy(&x, w.c + k, 8);
    x &= 0x7f7f7f7f7f7f7f7fu;
    std::memcpy(w.c + k, &x, 8);
  }
}

}  // namespace

int wordsteps::search(const char* word, int n, char* out, int cap) {
  if (n > kWordMax) n = kWordMax;
  char p[kRoom] = {};
  std::memcpy(p, word, static_cast<size_t>(n));
  Matches m;
  findmatches(p, n, m);
  Replaced w;
  w.length = n;
  search(w, p, n, m);
  return spell(w, p, n, out, cap);
}

namespace {

// The steps before the search, in their order.  In most words no anywhere
// step matches, and only the prefix steps are looked at; the prefix steps
// are written out once, not once for each case, as the code of the steps
// is fetched afresh for nearly every new word.
void beforesearch(Replaced& w, const Matches& m, Packed16 h, int n, uint32_t first) {
  // "ea", the step most words that have one have, comes after the search.
  const bool any = (m.steps & ~(uint32_t{1} << kEaStep)) != 0;
  if (any) {
    anywheres(w, m, kBleStep, kBleStep + 1, 1, n);
    anywheres(w, m, kOffStep, kOffStep + 1, 0, n);
  }
  // The beginning of the word; each threshold is on its length as the
  // steps before have left it.  Most words begin with none of their
  // letters.
  constexpr uint32_t kBowFirsts =
      kBowCnt4Firsts | kBowCnt6Firsts | kMistakeFirsts | kBowCnt9Firsts | kUnquestionFirsts;
  if (w.length >= 4 && (first & kBowFirsts) != 0) {
    prefixes(w, h, n, kBowCnt4Codes, kBowCnt4Firsts, first);
    if (w.length >= 6) {
      prefixes(w, h, n, kBowCnt6Codes, kBowCnt6Firsts, first);
      if (w.length >= 7) {
        prefixes(w, h, n, kMistakeCodes, kMistakeFirsts, first);
        if (w.length >= 9) {
          prefixes(w, h, n, kBowCnt9Codes, kBowCnt9Firsts, first);
          if (w.length >= 10) prefixes(w, h, n, kUnquestionCodes, kUnquestionFirsts, first);
        }
      }
    }
  }
  if (any) {
    // Never at the first letter.
    if (w.length >= 4) {
      anywheres(w, m, kNotStart4First, kNotStart5First, 1, n);
      if (w.length >= 5) anywheres(w, m, kNotStart5First, kDoublesFirst, 1, n);
    }
    // The doubles only with a letter on both sides.
    if (w.length >= 4) anywheres(w, m, kDoublesFirst, kEaStep, 1, n - 1);
  }
  prefixes(w, h, n, kPrefixCodes, kPrefixFirsts, first);
}

}  // namespace

void wordsteps::contract(Word& word) {
  const int n = word.n < kWordMax ? word.n : kWordMax;
  char p[kRoom];
  std::memcpy(p, word.c, kWork);
  std::memset(p + kWork, 0, kRoom - kWork);
  Matches m;
  findmatches(p, n, m);
  Replaced w;
  w.length = n;
  const unsigned c = static_cast<unsigned>(static_cast<unsigned char>(p[0])) - 'a';
  // (An empty word's first byte may be anything: every prefix step is
  // longer than it.)
  const uint32_t first = c < 26 ? uint32_t{1} << c : 0;
  const Packed16 h = {load8(p), load8(p + 8)};
  beforesearch(w, m, h, n, first);
  if (!search(w, p, n, m)) {
    // "re" and "pre" only protected; "ea" only between two other letters.
    prefixes(w, h, n, kRePreCodes, kRePreFirsts, first);
    if (m.steps != 0) anywheres(w, m, kEaStep, kEaStep + 1, 1, n - 1);
    // The zeros after the word in stores of fixed size.
    char out[kRoom + 16];
    word.n = spellfast(w, p, n, out);
    static_assert(kWordMax + kZerosAfter <= kRoom + 16, "room for the zeros after the longest word");
    std::memset(out + word.n, 0, kZerosAfter);
    std::memcpy(word.c, out, kWork);
  } else {
    // An except entry's replacement is written unmarked and the steps after
    // the search see its letters: these go on the word as it now stands.
    word.n = spell(w, p, n, word.c, kWordMax);
    word.c[word.n] = 0;
    for (const Step& s : kRePre) wordsteps::prefix(word, s.pattern, s.replacement);
    if (word.n > 0) {
      word.c[word.n - 1] = static_cast<char>(word.c[word.n - 1] | kMark);
      wordsteps::anywhere(word, 1, word.n, kAnywhere[kEaStep].pattern,
                          kAnywhere[kEaStep].replacement);
    }
    clearmarks(word);
    std::memset(word.c + word.n, 0, static_cast<size_t>(kWork - word.n));
  }
  do_be(word);
}

}  // namespace zan
