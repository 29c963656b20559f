#include "translator/engine/wordcache.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zan {

bool WordCache::take() {
  if (failed_) return false;
  // Zero-filled: every entry starts empty.  One entry more than the table,
  // so that the entries can start on a 64-byte boundary and none straddles
  // two cache lines.  Without the memory the run goes on translating every
  // word afresh.
  memory_.reset(std::calloc(static_cast<size_t>(sets()) * kWays + 1, sizeof(Entry)));
  if (!memory_) {
    failed_ = true;
    return false;
  }
  const uintptr_t at = reinterpret_cast<uintptr_t>(memory_.get());
  table_ = reinterpret_cast<Entry*>((at + sizeof(Entry) - 1) & ~uintptr_t{sizeof(Entry) - 1});
  return true;
}

void WordCache::store(const WordKey& key, const char* braille, int len, bool joins) {
  if (len < 0 || len > kValMax || key == WordKey{}) return;
  if (words_) {
    storeshared(key, braille, len, joins);
    return;
  }
  if (!table_ && !take()) return;
  Entry* set = &table_[static_cast<size_t>(setof(key)) * kWays];
  set[1] = set[0];
  Entry& e = set[0];
  e.key = key;
  e.vallen = static_cast<uint8_t>(len | (joins ? kJoins : 0));
  std::memset(e.val, 0, sizeof e.val);
  std::memcpy(e.val, braille, static_cast<size_t>(len));
}

#if defined(__SSE2__)
WordCache::Found WordCache::findslow(__m128i key) {
  alignas(16) WordKey k{};
  _mm_store_si128(reinterpret_cast<__m128i*>(k.k), key);
  int len = 0;
  bool joins = false;
  const char* b = find(k, len, joins);
  // The length byte stands before the braille, in the table's entry or in
  // the copy of a shared one.
  static_assert(offsetof(Entry, val) == offsetof(Entry, vallen) + 1);
  return {b ? reinterpret_cast<const uint8_t*>(b) - 1 : nullptr};
}
#endif

void WordCache::clear() {
  // The table is given back (or let go of, when shared); the next word
  // stored takes a fresh, empty one.
  table_ = nullptr;
  memory_.reset();
  words_ = nullptr;
}

// A shared entry, as 8-byte words: the key, then the cells (32 bytes, zero
// after the last), then the entry's sequence number with the length byte
// in its top byte.  Number, key and braille lie on one cache line: a find
// reads one line per entry.
namespace {
constexpr int kValWord = 3;
constexpr int kSeqWord = 7;
constexpr int kLenShift = 56;
constexpr uint64_t kSeqMask = (uint64_t{1} << kLenShift) - 1;
}  // namespace

bool WordCache::makeshareable() {
  clear();
  failed_ = false;
  // Zero-filled: every entry empty, every number even.
  if (!take()) {
    clear();
    return false;
  }
  // From here on the table is only reached as words, by those sharing it.
  words_ = reinterpret_cast<uint64_t*>(table_);
  table_ = nullptr;
  return true;
}

void WordCache::share(WordCache& owner) {
  clear();
  setbits_ = owner.setbits_;
  words_ = owner.words_;
}

const char* WordCache::findshared(const WordKey& key, int& len, bool& joins) {
  static_assert(kWords == 8 && sizeof(WordKey) == kValWord * 8 && kSharedValMax == kPadded &&
                    kPadded == (kSeqWord - kValWord) * 8 && kSharedValMax <= kValMax,
                "key, 32 bytes of cells, then the number");
  uint64_t* set = words_ + static_cast<size_t>(setof(key)) * kWays * kWords;
  for (int way = 0; way < kWays; ++way) {
    uint64_t* w = set + way * kWords;
    // Acquire loads: the number read again after them cannot be read
    // before them, and a word a store wrote brings its odd number with it.
    auto word = [&](int k) {
      return std::atomic_ref<uint64_t>(w[k]).load(std::memory_order_acquire);
    };
    const uint64_t before = word(kSeqWord);
    if (before & 1) continue;  // a word is being written there
    if (word(0) != key.k[0] || word(1) != key.k[1] || word(2) != key.k[2]) continue;
    const uint64_t v0 = word(kValWord);
    const uint64_t v1 = word(kValWord + 1);
    const uint64_t v2 = word(kValWord + 2);
    const uint64_t v3 = word(kValWord + 3);
    // The number read again after the words: unchanged, so none of them
    // came from a store begun after the first reading.
    if (std::atomic_ref<uint64_t>(w[kSeqWord]).load(std::memory_order_relaxed) != before)
      return nullptr;
    // The cells in two moves of 16 bytes, as the caller's copy of them
    // reads them; found_.val stays zero after them.
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(found_.val),
                     _mm_set_epi64x(static_cast<long long>(v1), static_cast<long long>(v0)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(found_.val + 16),
                     _mm_set_epi64x(static_cast<long long>(v3), static_cast<long long>(v2)));
#else
    const uint64_t v[4] = {v0, v1, v2, v3};
    std::memcpy(found_.val, v, sizeof v);
#endif
    // The length byte too, where Probe's callers read it, before the cells.
    const auto vallen = static_cast<uint8_t>(before >> kLenShift);
    found_.vallen = vallen;
    len = vallen & ~kJoins;
    joins = (vallen & kJoins) != 0;
    return found_.val;
  }
  return nullptr;
}

void WordCache::storeshared(const WordKey& key, const char* braille, int len, bool joins) {
  if (len > kSharedValMax) return;
  uint64_t* set = words_ + static_cast<size_t>(setof(key)) * kWays * kWords;
  uint64_t* newer = set;
  uint64_t* older = set + kWords;
  // The first entry's number also stands for the whole set: a store makes
  // it odd first, and another helper storing in the same set meanwhile
  // leaves its word out.
  std::atomic_ref<uint64_t> lock(newer[kSeqWord]);
  uint64_t s = lock.load(std::memory_order_relaxed);
  if ((s & 1) || !lock.compare_exchange_strong(s, s + 1, std::memory_order_relaxed)) return;
  std::atomic_ref<uint64_t> oldseq(older[kSeqWord]);
  const uint64_t t = oldseq.load(std::memory_order_relaxed);
  oldseq.store(t + 1, std::memory_order_relaxed);
  uint64_t fresh[kSeqWord] = {};
  std::memcpy(fresh, key.k, sizeof key.k);
  std::memcpy(&fresh[kValWord], braille, static_cast<size_t>(len));
  for (int k = 0; k < kSeqWord; ++k) {
    // Release stores: whoever reads one of these words sees the odd
    // numbers stored before them.
    std::atomic_ref<uint64_t> o(older[k]);
    std::atomic_ref<uint64_t> n(newer[k]);
    o.store(n.load(std::memory_order_relaxed), std::memory_order_release);
    n.store(fresh[k], std::memory_order_release);
  }
  // Each number even again, a step on, with its entry's length byte.
  const uint64_t vallen = static_cast<uint8_t>(len | (joins ? kJoins : 0));
  oldseq.store((((t & kSeqMask) + 2) & kSeqMask) | (s & ~kSeqMask), std::memory_order_release);
  lock.store((((s & kSeqMask) + 2) & kSeqMask) | vallen << kLenShift, std::memory_order_release);
}

void WordCache::resize(int setbits) {
  clear();
  setbits_ = setbits < 1 ? 1 : setbits > kSetBits ? kSetBits : setbits;
}

}  // namespace zan
