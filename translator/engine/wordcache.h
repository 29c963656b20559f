// The word cache: the braille of the part of a word's translation that
// depends on the lowered word alone (the user's exceptions, the whole-word
// table, the rule steps and the contraction search), remembered for the
// words a run has already met.  Everything that depends on the word's place
// in the text (capital signs, the letter sign, apostrophes, joined words,
// macros, the italic and underline signs) is decided before the cache is
// asked, so a remembered result is the same whichever occurrence made it.
//
// The table has a fixed size, taken once when the first word is stored:
// sets of two entries, the entry used last kept first, so that a run of any
// length and any vocabulary uses the same memory.  A word or a result too
// long for an entry is simply never kept and is translated each time.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>

namespace zan {

class WordCache {
 public:
  static constexpr int kSets = 4096;  // a power of two
  static constexpr int kWays = 2;
  static constexpr int kKeyMax = 26;  // letters of the longest word kept
  static constexpr int kValMax = 31;  // cells of the longest braille kept

  // The hash that find and store expect, over the n letters of the word.
  static uint32_t hash(const char* word, int n) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(word[i])) * 16777619u;
    return h;
  }

  // The remembered braille of the word (zero-terminated), or null.
  const char* find(const char* word, int n, uint32_t h);
  // Remembers the braille of the word, pushing out the entry of its set that
  // was used longest ago.
  void store(const char* word, int n, uint32_t h, const char* braille, int len);
  // Forgets every word: the results depend on the exceptions table, so a new
  // table makes them stale.
  void clear();

 private:
  struct Entry {
    uint32_t hash;
    uint8_t keylen;  // 0: the entry is empty
    uint8_t vallen;
    char key[kKeyMax];
    char val[kValMax + 1];
  };
  static_assert(sizeof(Entry) == 64, "one entry per cache line");
  static bool holds(const Entry& e, const char* word, int n, uint32_t h) {
    return e.hash == h && e.keylen == n && std::memcmp(e.key, word, static_cast<size_t>(n)) == 0;
  }
  static uint32_t setof(uint32_t h) { return (h * 0x9E3779B1u) >> (32 - 12); }
  static_assert(kSets == 1 << 12, "setof gives 12 bits");

  std::unique_ptr<Entry[]> table_;  // kSets * kWays entries, or none yet
  bool failed_ = false;             // the table could not be had: no caching
};

}  // namespace zan
