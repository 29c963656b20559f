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

void WordCache::clear() {
  // The table is given back (or let go of, when shared); the next word
  // stored takes a fresh, empty one.
  table_ = nullptr;
  memory_.reset();
  words_ = nullptr;
}

// A shared entry's number, key and braille lie on one cache line: a find
// reads one line per entry.
namespace {
constexpr uint64_t kSeqMask = (uint64_t{1} << 56) - 1;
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
  static_assert(kWords == 8 && sizeof(WordKey) == kSharedCells * 8 &&
                    kSeqMask >> kSharedLenShift == 0 && kSharedValMax == kPadded &&
                    kPadded == (kSharedSeq - kSharedCells) * 8 && kSharedValMax <= kValMax,
                "key, 32 bytes of cells, then the number");
  // Probe's callers find the length byte just before the cells.
  static_assert(offsetof(Entry, val) == offsetof(Entry, vallen) + 1);
  uint64_t* set = words_ + static_cast<size_t>(setof(key)) * kWays * kWords;
  const uint8_t* at = readshared(set, key.k[0], key.k[1], key.k[2]);
  if (at == nullptr) return nullptr;
  len = *at & ~kJoins;
  joins = (*at & kJoins) != 0;
  return found_.val;
}

void WordCache::storeshared(const WordKey& key, const char* braille, int len, bool joins) {
  if (len > kSharedValMax) return;
  uint64_t* set = words_ + static_cast<size_t>(setof(key)) * kWays * kWords;
  // The first word stored in a set stays there, and later ones take turns
  // in its second entry: words met early are as a rule the text's most
  // frequent ones, and a store never makes their line stale for the other
  // threads, which a find does not move to the front.
  uint64_t* w = set;
  if (std::atomic_ref<uint64_t>(set[0]).load(std::memory_order_relaxed) != 0) w = set + kWords;
  // A store makes the entry's number odd first; another thread storing in
  // the same entry meanwhile leaves its word out.
  std::atomic_ref<uint64_t> seq(w[kSharedSeq]);
  uint64_t s = seq.load(std::memory_order_relaxed);
  if ((s & 1) || !seq.compare_exchange_strong(s, s + 1, std::memory_order_relaxed)) return;
  uint64_t fresh[kSharedSeq] = {};
  std::memcpy(fresh, key.k, sizeof key.k);
  std::memcpy(&fresh[kSharedCells], braille, static_cast<size_t>(len));
  // Release stores: whoever reads one of these words sees the odd number
  // stored before them.
  for (int k = 0; k < kSharedSeq; ++k)
    std::atomic_ref<uint64_t>(w[k]).store(fresh[k], std::memory_order_release);
  // The number even again, a step on, with the entry's length byte.
  const uint64_t vallen = static_cast<uint8_t>(len | (joins ? kJoins : 0));
  seq.store((((s & kSeqMask) + 2) & kSeqMask) | vallen << kSharedLenShift,
            std::memory_order_release);
}

void WordCache::resize(int setbits) {
  clear();
  setbits_ = setbits < 1 ? 1 : setbits > kSetBits ? kSetBits : setbits;
}

}  // namespace zan
