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
#include "translator/engine/packed16.h"
#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"
#include "translator/engine/wordcache.h"
#include "translator/engine/wordsteps.h"

namespace zan {
namespace {

using namespace wordsteps;

// ---- Whole words ---------------------------------------------------------

// A bit of the filter below for a word as two numbers.
constexpr unsigned kFilterBits = 12;
constexpr unsigned filterbit(uint64_t lo, uint64_t hi) {
  return static_cast<unsigned>(((lo ^ (hi * 0x9E3779B97F4A7C15u)) * 0xC2B2AE3D27D4EB4Fu) >>
                               (64 - kFilterBits));
}

// The whole-word table by length and first letter, each bucket in table
// order so that the first equal pattern is still the one found; a word is
// compared with its few candidates as two numbers each.  A word goes here
// once, when it is met first, and most such words are in no bucket: a
// filter of a bit for each entry turns nearly all of them away before
// their bucket, whose walk of a length the processor cannot foresee cost
// more than the rest of the search.
struct WordIndex {
  static constexpr int kEntries = kGroups * kGroupSlots;
  static constexpr int kBuckets = kGroups * 26;
  Packed16 key[kEntries] = {};
  const Contraction* entry[kEntries] = {};
  uint16_t begin[kBuckets + 1] = {};
  uint64_t filter[(1u << kFilterBits) / 64] = {};
  constexpr WordIndex() {
    int k = 0;
    for (int g = 0; g < kGroups; ++g)
      for (int c = 0; c < 26; ++c) {
        begin[g * 26 + c] = static_cast<uint16_t>(k);
        for (int s = 0; s < kGroupSlots && !words[g][s].pattern.empty(); ++s)
          if (words[g][s].pattern[0] == 'a' + c) {
            key[k] = pack16(words[g][s].pattern);
            const unsigned bit = filterbit(key[k].lo, key[k].hi);
            filter[bit / 64] |= uint64_t{1} << (bit % 64);
            entry[k++] = &words[g][s];
          }
      }
    begin[kBuckets] = static_cast<uint16_t>(k);
  }
};

constexpr WordIndex kWordIndex;
static_assert(kMaxPattern <= 16, "a whole word fits in two numbers");

// The word w (n characters, in a buffer of kWork) in the whole-word table.
const Contraction* find_word(const char* w, int n) {
  if (n < kMinPattern || n > kMaxPattern) return nullptr;
  const unsigned c = static_cast<unsigned>(static_cast<unsigned char>(w[0])) - 'a';
  if (c >= 26) return nullptr;
  static_assert(kWork >= 16, "two numbers can be read from the word");
  // Only the word's own bytes.
  const uint64_t lo = load8(w) & kKeep16.of[n].lo;
  const uint64_t hi = load8(w + 8) & kKeep16.of[n].hi;
  const unsigned bit = filterbit(lo, hi);
  if (((kWordIndex.filter[bit / 64] >> (bit % 64)) & 1) == 0) return nullptr;
  const int b = (n - kMinPattern) * 26 + static_cast<int>(c);
  for (int k = kWordIndex.begin[b]; k < kWordIndex.begin[b + 1]; ++k)
    if (kWordIndex.key[k].lo == lo && kWordIndex.key[k].hi == hi) return kWordIndex.entry[k];
  return nullptr;
}

// What translateword does with the lowered word once the joined words are
// passed: the user's exceptions, the whole-word table, else the rule steps
// and the search.  Returns the braille, which is w's own text in the last
// case, and its length in len.
// Kept out of line: it runs once per distinct word, and inlined it would
// make every other word pay for its registers.
[[gnu::noinline]] const char* contextfree(const EngineContext& e, Word& w, int& len) {
  if (const char* r = xptlookup(e, w.c, w.n)) {
    len = static_cast<int>(std::strlen(r));
    return r;
  }
  if (const Contraction* e = find_word(w.c, w.n)) {
    len = static_cast<int>(e->replacement.size());
    return e->replacement.data();
  }
  contract(w);
  len = w.n;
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
  const int n = getword(e, word);
  if (e.in.accents != 0 && hasaccent(e.in, start, e.in.iptr)) {
    translateaccented(e, word, start, e.in.iptr - start);
    return;
  }
  ScanFlags& f = e.scan;
  if (e.opt.macros && macrohandler(e, word)) {
    f.lettersign = 0;
    return;
  }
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
  // by setting its 0x20 bit; the zero bytes after the word stay zero.
  // Sixteen (or eight) at a time: the buffer has room past the longest word.
#if defined(__SSE2__)
  for (int k = 0; k < n; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word + k));
    const __m128i low = _mm_srli_epi64(_mm_and_si128(v, _mm_set1_epi8(0x40)), 1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(word + k), _mm_or_si128(v, low));
  }
#else
  for (int k = 0; k < n; k += 8) {
    uint64_t x;
    std::memcpy(&x, word + k, 8);
    x |= (x & 0x4040404040404040u) >> 1;
    std::memcpy(word + k, &x, 8);
  }
#endif
  if (e.grade1_now) {
    outwordn(e, word, n);
    return;
  }
  const bool joins = joiningword(word);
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
  int len = 0;
  const char* braille = contextfree(e, w, len);
  if (keep) cache.store(key, braille, len, joins);
  // The steps' braille stands in w with zeros after it, as the move of
  // fixed size takes it when it is shorter than that.
  static_assert(kWork >= kFixedWord && kZerosAfter >= kFixedWord,
                "the word's buffer holds a fixed move, zeros after the braille");
  if (braille == w.c && len < kFixedWord)
    outwordfixed(e, braille, len);
  else
    outwordn(e, braille, len);
}

}  // namespace zan
