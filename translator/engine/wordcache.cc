#include "translator/engine/wordcache.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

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
  seq_ = nullptr;
  seqmemory_.reset();
}

bool WordCache::makeshareable() {
  clear();
  failed_ = false;
  seqmemory_.reset(new (std::nothrow) std::atomic<uint32_t>[static_cast<size_t>(sets())]);
  if (!seqmemory_ || !take()) {
    clear();
    return false;
  }
  for (int i = 0; i < sets(); ++i) seqmemory_[i].store(0, std::memory_order_relaxed);
  // From here on the table is only reached as words, by those sharing it.
  words_ = reinterpret_cast<uint64_t*>(table_);
  seq_ = seqmemory_.get();
  table_ = nullptr;
  return true;
}

void WordCache::share(WordCache& owner) {
  clear();
  setbits_ = owner.setbits_;
  words_ = owner.words_;
  seq_ = owner.seq_;
}

const char* WordCache::findshared(const WordKey& key, int& len, bool& joins) {
  const uint32_t set = setof(key);
  std::atomic<uint32_t>& seq = seq_[set];
  const uint32_t before = seq.load(std::memory_order_acquire);
  if (before & 1) return nullptr;  // a word is being stored there
  uint64_t* w = words_ + static_cast<size_t>(set) * kWays * kWords;
  // Acquire loads: the number read again after them cannot be read before
  // them, and a word a store wrote brings its odd number with it.
  auto word = [&](int k) {
    return std::atomic_ref<uint64_t>(w[k]).load(std::memory_order_acquire);
  };
  static_assert(offsetof(Entry, key) == 0 && sizeof(WordKey) == 3 * 8,
                "the key is an entry's first three words");
  int way = 0;
  for (; way < kWays; ++way) {
    const int k = way * kWords;
    if (word(k) == key.k[0] && word(k + 1) == key.k[1] && word(k + 2) == key.k[2]) break;
  }
  if (way == kWays) return nullptr;
  // The rest of the entry: its length and its cells.
  uint64_t rest[kWords - 3];
  for (int k = 0; k < kWords - 3; ++k) rest[k] = word(way * kWords + 3 + k);
  if (seq.load(std::memory_order_relaxed) != before) return nullptr;
  std::memcpy(reinterpret_cast<char*>(&found_) + 3 * 8, rest, sizeof rest);
  len = found_.vallen & ~kJoins;
  joins = (found_.vallen & kJoins) != 0;
  return found_.val;
}

void WordCache::storeshared(const WordKey& key, const char* braille, int len, bool joins) {
  const uint32_t set = setof(key);
  std::atomic<uint32_t>& seq = seq_[set];
  uint32_t s = seq.load(std::memory_order_relaxed);
  // Another helper storing in the same set: this word is simply not kept.
  if ((s & 1) || !seq.compare_exchange_strong(s, s + 1, std::memory_order_relaxed)) return;
  Entry e = {};
  e.key = key;
  e.vallen = static_cast<uint8_t>(len | (joins ? kJoins : 0));
  std::memcpy(e.val, braille, static_cast<size_t>(len));
  uint64_t fresh[kWords];
  std::memcpy(fresh, &e, sizeof e);
  uint64_t* w = words_ + static_cast<size_t>(set) * kWays * kWords;
  // Release stores: whoever reads one of these words sees the odd number
  // stored before them.
  for (int k = 0; k < kWords; ++k) {
    std::atomic_ref<uint64_t> older(w[kWords + k]);
    std::atomic_ref<uint64_t> newer(w[k]);
    older.store(newer.load(std::memory_order_relaxed), std::memory_order_release);
    newer.store(fresh[k], std::memory_order_release);
  }
  seq.store(s + 2, std::memory_order_release);
}

void WordCache::resize(int setbits) {
  clear();
  setbits_ = setbits < 1 ? 1 : setbits > kSetBits ? kSetBits : setbits;
}

}  // namespace zan
