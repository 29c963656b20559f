// The word cache: the braille of the part of a word's translation that
// depends on the lowered word alone (the user's exceptions, the whole-word
// table, the rule steps and the contraction search), remembered for the
// words a run has already met.  Everything that depends on the word's place
// in the text (capital signs, the letter sign, apostrophes, joined words,
// macros, the italic and underline signs) is decided before the cache is
// asked, so a remembered result is the same whichever occurrence made it.
//
// The tables have a fixed size, taken once when the first word is stored
// (as zero-filled memory from the system, so that only the pages words land
// in are ever touched, unless the text is long enough for all of them to
// be taken at once: see expect): sets of two entries, the entry used last
// kept first, so that a run of any length and any vocabulary uses the same
// memory.
// Nearly every word of a text has at most fifteen letters and at most
// fifteen cells of braille: those are kept in entries of 32 bytes, a set of
// two on one 64-byte cache line, so that a find reads one line and the
// whole table is half a megabyte.  The few longer words and braille are
// kept in a smaller table of 64-byte entries.  A word or a result too long
// for those is simply never kept and is translated each time.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zan {

// A lowered word of at most WordCache::kKeyMax letters, as three 8-byte
// pieces with zero bytes after the last letter.  Letters are never zero, so
// the pieces alone tell two words apart, whatever their lengths.
struct WordKey {
  uint64_t k[3];
  bool operator==(const WordKey& o) const {
    return k[0] == o.k[0] && k[1] == o.k[1] && k[2] == o.k[2];
  }
};

class WordCache {
  struct Slot;
  struct Entry;

 public:
  static constexpr int kSets = 8192;  // a power of two: the sets of a run's table
  static constexpr int kSetBits = 13;
  static_assert(kSets == 1 << kSetBits);
  static constexpr int kWays = 2;
  static constexpr int kKeyMax = 24;  // letters of the longest word kept
  static constexpr int kValMax = 38;  // cells of the longest braille kept
  // Letters and cells of the longest word and braille kept in the table of
  // short entries; longer ones go to the table of long entries, which has
  // one set for every eight of the short table's.
  static constexpr int kShortMax = 15;
  static constexpr int kLongSetBits = kSetBits - 3;

  // The key of a word of n letters.  padded holds the word followed by zero
  // bytes up to at least kKeyMax bytes in all; false when the word is too
  // long to be kept.
  static bool makekey(const char* padded, int n, WordKey& key) {
    if (n <= 0 || n > kKeyMax) return false;
    std::memcpy(key.k, padded, sizeof key.k);
    return true;
  }

  // Bytes readable at a found braille: its cells, then zero bytes up to here
  // (when it has fewer than kPadded cells).
  static constexpr int kPadded = 32;
  // The remembered braille of the word, or null; len receives its number of
  // cells.  The zero bytes after it let it be copied in one fixed-size move.
  // joins receives what was stored with the word: whether it is one of the
  // words that may be joined to the next one, which the caller must then
  // look at before using the braille.  The braille of a short entry is
  // given as a copy, which the next find replaces.
  // Inline: a run asks for nearly every word of its text.
  const char* find(const WordKey& key, int& len, bool& joins) {
    if (slots_ == nullptr) return words_ ? findshared(key, len, joins) : nullptr;
    if (isshort(key)) {
      Slot* set = &slots_[static_cast<size_t>(setof(key, setbits_)) * kWays];
      if (same(set[0], key)) return foundshort(set[0], len, joins);
      if (same(set[1], key)) {
        promote(set);
        return foundshort(set[0], len, joins);
      }
    }
    // A short word is among the long entries only when its braille was too
    // long for a short one, which is rare: the others do not look.
    if (long_ == nullptr || (isshort(key) && !shortinlong_)) return nullptr;
    Entry* set = &long_[static_cast<size_t>(setof(key, longbits())) * kWays];
    if (!(set[0].key == key)) {
      if (!(set[1].key == key)) return nullptr;
      promote(set);
    }
    len = set[0].vallen & ~kJoins;
    joins = (set[0].vallen & kJoins) != 0;
    return set[0].val;
  }
  const char* find(const WordKey& key, int& len) {
    bool joins;
    return find(key, len, joins);
  }

#if defined(__SSE2__)
  // What Probe::find gives: the entry's length byte (kJoins and the number
  // of cells), its braille after it, padded as find's is.  For findown the
  // braille is read in place, and sixteen bytes are readable at it, zero
  // after the cells: a short entry's braille has at most fifteen.
  struct Found {
    const uint8_t* at = nullptr;
    explicit operator bool() const { return at != nullptr; }
    // Below kJoins when the word joins nothing; then it is the braille's
    // number of cells.
    int lenbyte() const { return at[0]; }
    int len() const { return at[0] & ~kJoins; }
    bool joins() const { return (at[0] & kJoins) != 0; }
    const char* braille() const { return reinterpret_cast<const char*>(at + 1); }
  };

  // The cache as it stands, for a loop that asks for many words and stores
  // none meanwhile: find for a word of at most 15 letters, given as the
  // sixteen bytes of its key (the lowered word and zero bytes; the key's
  // third piece is zero).  findown looks in the short entries only: a word
  // of at most 15 letters whose braille is longer is not found there, and
  // is left to find.
  class Probe {
   public:
    // Whether the table is this thread's own, which findown asks.
    bool own() const { return table_ != nullptr; }
    Found find(__m128i key) const {
      if (table_ == nullptr) return cache_->probeshared(key);
      return findown(key);
    }
    Found findown(__m128i key) const {
      Slot* set = &table_[static_cast<size_t>(fold(key) >> shift_) * kWays];
      if (!same(set[0], key)) {
        if (!same(set[1], key)) return {};
        promote(set);
      }
      return {&set[0].vallen};
    }

   private:
    friend class WordCache;
    Probe(WordCache* cache, Slot* table, int shift)
        : cache_(cache), table_(table), shift_(shift) {}
    // The slot's sixteen bytes are its letters, zero bytes after them and
    // its length byte; the key's sixteenth byte is zero.  The length byte
    // is never zero, so the two differ there, and there only when the
    // letters are the same: one compare for a word of up to fifteen
    // letters, the same as for sixteen bytes.
    static bool same(const Slot& s, __m128i key) {
      const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(s.key));
      return _mm_movemask_epi8(_mm_cmpeq_epi8(k, key)) == 0x7fff;
    }
    WordCache* cache_;
    Slot* table_;  // null: the table is shared, or not taken yet
    int shift_;
  };
  Probe probe() { return Probe(this, slots_, 64 - setbits_); }
#endif
  // Remembers the braille of the word (len cells, at most kValMax, else it
  // is not kept), pushing out the entry of its set that was used longest ago.
  // The word must not be in the cache already.
  void store(const WordKey& key, const char* braille, int len, bool joins = false);
  // Forgets every word: the results depend on the exceptions table, so a new
  // table makes them stale.
  void clear();
  // Forgets every word and takes 2^setbits sets (at most kSets) from now on:
  // a smaller table for a helper that sees only part of the text.
  void resize(int setbits);
  int sets() const { return 1 << setbits_; }
  // The size in bytes of the text to come, told before its first word (or
  // later: then it acts at once).  Each page of the short entries that a
  // word lands in is taken from the system twice, first read (the shared
  // zero page) and then written; taking them all in one call costs about
  // half as much a page as that, for all of them.  A text of a few
  // kilobytes of prose already meets words in most of them: from
  // kPrefaultFrom bytes on, they are taken at once with the table.
  void expect(int64_t bytes);
  static constexpr int64_t kPrefaultFrom = 8 * 1024;

  // One table for the helpers that translate ahead, each of which sees only
  // part of the text: share() makes this cache use the table of `owner`,
  // which takes its table for that at once (false, and nothing shared, when
  // the memory cannot be had).  The owner itself is then never used to find
  // or store, and must outlive the caches sharing its table.  Those may be
  // used from several threads at a time: each entry has a sequence number
  // on its own cache line, odd while a word is being written into it, and a
  // find copies the entry and trusts the copy only when the number was even
  // and unchanged around it.  A found word is not moved to the front: the
  // first word stored in a set stays, and later ones take turns in its
  // second entry; a store that finds its entry busy is left out, and a
  // braille of more than kSharedValMax cells is not kept.
  bool makeshareable();
  void share(WordCache& owner);
  static constexpr int kSharedValMax = 32;

 private:
  // A short entry: the word's letters (all zero: the entry is empty), its
  // length byte (kJoins and the number of cells, never zero), its cells and
  // at least one zero byte after them.  The letters and the length byte
  // read as sixteen bytes, the cells as the next sixteen.
  struct alignas(32) Slot {
    char key[kShortMax];
    uint8_t vallen;
    char val[kShortMax + 1];
  };
  static_assert(sizeof(Slot) * kWays == 64, "a set of short entries per cache line");
  struct Entry {
    WordKey key;     // all zero: the entry is empty
    uint8_t vallen;  // kJoins and the number of cells
    char val[kValMax + 1];
  };
  static_assert(sizeof(Entry) == 64, "one entry per cache line");
  static constexpr uint8_t kJoins = 0x80;
  static_assert(kValMax < kJoins);
  static_assert(kPadded <= kValMax + 1, "a padded read stays in its entry");
  // The set of a word is the top bits of its key's first eight bytes, the
  // next eight moved down by seven bytes and folded onto them, and the last
  // eight (zero but for the longest words) folded on too, times an odd
  // constant.  Moved by seven: a word of up to fifteen letters is folded in
  // two instructions by Probe, and its sixteenth byte is zero.
  static constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  static uint64_t hash(const WordKey& key) {
    const uint64_t folded = key.k[0] ^ (key.k[0] >> 56 | key.k[1] << 8) ^ (key.k[1] >> 56) ^
                            (key.k[2] << 29 | key.k[2] >> 35);
    return folded * kMultiplier;
  }
  static uint32_t setof(const WordKey& key, int bits) {
    return static_cast<uint32_t>(hash(key) >> (64 - bits));
  }
  // The long entries' sets, in bits: a helper's smaller table has fewer.
  int longbits() const {
    const int bits = setbits_ - (kSetBits - kLongSetBits);
    return bits < 1 ? 1 : bits;
  }
  // A word of at most kShortMax letters: zero from its sixteenth byte on.
  static bool isshort(const WordKey& key) { return (key.k[1] >> 56 | key.k[2]) == 0; }
  // A short word's key equals the slot's letters: its first fifteen bytes
  // (its sixteenth is zero, where the slot has its length byte).
  static bool same(const Slot& s, const WordKey& key) {
    uint64_t k[2];
    std::memcpy(k, s.key, sizeof k);
    return k[0] == key.k[0] && (k[1] & ~(uint64_t{0xff} << 56)) == key.k[1];
  }
  // A short entry's braille, copied with the zero bytes find promises after
  // it: its own sixteen bytes reach only to the end of the entry.
  const char* foundshort(const Slot& s, int& len, bool& joins) {
    static_assert(sizeof s.val == 16 && kPadded == 32);
    std::memcpy(found_.val, s.val, 16);
    std::memset(found_.val + 16, 0, 16);
    len = s.vallen & ~kJoins;
    joins = (s.vallen & kJoins) != 0;
    return found_.val;
  }
#if defined(__SSE2__)
  // hash of a key of at most fifteen letters, as its sixteen bytes.
  static uint64_t fold(__m128i key) {
    const __m128i folded = _mm_xor_si128(key, _mm_srli_si128(key, 7));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(folded)) * kMultiplier;
  }
  // Probe's find in a shared table (or in none yet), inline as the
  // table of one's own: findshared for a key of at most fifteen letters,
  // whose third piece is zero.
  Found probeshared(__m128i key) {
    if (words_ == nullptr) return {};
    uint64_t* set = words_ + static_cast<size_t>(fold(key) >> (64 - setbits_)) * kWays * kWords;
    const auto k0 = static_cast<uint64_t>(_mm_cvtsi128_si64(key));
    const auto k1 = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
    return {readshared(set, k0, k1, 0)};
  }
#endif

  // The entry of a set of the shared table whose key is (k0, k1, k2),
  // copied into found_: its length byte, then its cells.  Null when no
  // entry has the key, or when the one that has it changed while it was
  // read.  Acquire loads: the number read again after them cannot be read
  // before them, and a word a store wrote brings its odd number with it.
  const uint8_t* readshared(uint64_t* set, uint64_t k0, uint64_t k1, uint64_t k2) {
    for (int way = 0; way < kWays; ++way) {
      uint64_t* w = set + way * kWords;
      auto word = [w](int k) {
        return std::atomic_ref<uint64_t>(w[k]).load(std::memory_order_acquire);
      };
      const uint64_t before = word(kSharedSeq);
      if (before & 1) continue;  // a word is being written there
      if (word(0) != k0 || word(1) != k1 || word(2) != k2) continue;
      const uint64_t v[4] = {word(kSharedCells), word(kSharedCells + 1), word(kSharedCells + 2),
                             word(kSharedCells + 3)};
      // The number read again after the words: unchanged, so none of them
      // came from a store begun after the first reading.
      if (std::atomic_ref<uint64_t>(w[kSharedSeq]).load(std::memory_order_relaxed) != before)
        return nullptr;
      // The cells as the callers' copies of them read them; found_.val
      // stays zero after them.
      std::memcpy(found_.val, v, sizeof v);
      found_.vallen = static_cast<uint8_t>(before >> kSharedLenShift);
      return &found_.vallen;
    }
    return nullptr;
  }

  // Gives a table's memory back to the system.
  struct Release {
    size_t bytes;  // as taken (zero in an empty one)
    void operator()(void* p) const;
  };
  const char* findshared(const WordKey& key, int& len, bool& joins);
  // A word found in the second place of its set was used now: it moves to
  // the front, and the other becomes the one to go.
  template <typename T>
  static void promote(T* set) {
    T e = set[1];
    set[1] = set[0];
    set[0] = e;
  }
  void storeshared(const WordKey& key, const char* braille, int len, bool joins);
  // The short entries, or the long ones, of a table of this cache's own,
  // taken when the first word for them is stored; false when the memory
  // cannot be had.
  bool takeshort();
  bool takelong();
  // Zero-filled memory for n entries of `size` bytes, fresh from the system
  // and starting on a page (so that its pages are the table's alone, and
  // only those a word lands in are ever touched), or null.
  static constexpr size_t kPage = 4096;
  static void* zeroed(std::unique_ptr<void, Release>& memory, size_t n, size_t size);
  void prefault();

  std::unique_ptr<void, Release> memory_;  // as the system gave it, or none yet
  std::unique_ptr<void, Release> longmemory_;
  Slot* slots_ = nullptr;  // sets() * kWays short entries, a set on each cache line
  Entry* long_ = nullptr;  // 2^longbits() * kWays long entries, each on a cache line of its own
  bool failed_ = false;    // the short entries could not be had: no caching
  bool longfailed_ = false;
  bool shortinlong_ = false;  // a word of at most kShortMax letters was stored in long_
  bool prefaulting_ = false;  // the text is long enough for it: see expect
  int setbits_ = kSetBits;
  // A shared table: its entries as 8-byte words, only ever read and written
  // as atomics (laid out in wordcache.cc); this cache's copy of the entry
  // found last.
  static constexpr int kWords = sizeof(Entry) / 8;
  // A shared entry's words: the key, from kSharedCells the cells (32 bytes,
  // zero after the last), and last the entry's sequence number, with the
  // length byte from kSharedLenShift.
  static constexpr int kSharedCells = 3;
  static constexpr int kSharedSeq = 7;
  static constexpr int kSharedLenShift = 56;
  uint64_t* words_ = nullptr;
  alignas(64) Entry found_ = {};
};

}  // namespace zan
