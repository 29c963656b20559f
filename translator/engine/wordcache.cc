#include "translator/engine/wordcache.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zan {

void* WordCache::zeroed(std::unique_ptr<void, Release>& memory, size_t n, size_t size) {
  memory.reset();
#if defined(__linux__)
  // Mapped afresh rather than allocated: memory the allocator kept from
  // before would be resident, and would be cleared page by page.
  const size_t bytes = (n * size + kPage - 1) & ~(kPage - 1);
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  memory = std::unique_ptr<void, Release>(p, Release{bytes});
  return p;
#else
  // A page more than the entries, so that they can start on a page
  // boundary; then none straddles two cache lines.
  memory.reset(std::calloc(n * size + kPage, 1));
  if (!memory) return nullptr;
  const uintptr_t at = reinterpret_cast<uintptr_t>(memory.get());
  return reinterpret_cast<void*>((at + kPage - 1) & ~uintptr_t{kPage - 1});
#endif
}

void WordCache::Release::operator()(void* p) const {
#if defined(__linux__)
  munmap(p, bytes);
#else
  std::free(p);
#endif
}

bool WordCache::takeshort() {
  if (failed_) return false;
  // Zero-filled: every entry starts empty.  Without the memory the run goes
  // on translating every word afresh.
  slots_ = static_cast<Slot*>(zeroed(memory_, static_cast<size_t>(sets()) * kWays, sizeof(Slot)));
  if (slots_ == nullptr) {
    failed_ = true;
    return false;
  }
  if (prefaulting_) prefault();
  return true;
}

bool WordCache::takelong() {
  if (longfailed_) return false;
  // Few words need it, and those few touch only some of its pages: it is
  // never taken at once.
  long_ = static_cast<Entry*>(
      zeroed(longmemory_, (size_t{1} << longbits()) * kWays, sizeof(Entry)));
  if (long_ == nullptr) {
    longfailed_ = true;
    return false;
  }
  return true;
}

void WordCache::prefault() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // Each page written at once, instead of read (mapping the shared zero
  // page) and then written.  Whole pages of the table only: a helper's
  // small table shares its page with other memory.  A system without the
  // advice refuses it, and the pages are then taken as words reach them,
  // as they would have been.
  const size_t bytes = static_cast<size_t>(sets()) * kWays * sizeof(Slot) & ~(kPage - 1);
  if (bytes != 0) (void)madvise(slots_, bytes, MADV_POPULATE_WRITE);
#endif
}

void WordCache::expect(int64_t bytes) {
  prefaulting_ = bytes >= kPrefaultFrom;
  if (prefaulting_ && slots_ != nullptr) prefault();
}

void WordCache::store(const WordKey& key, const char* braille, int len, bool joins) {
  if (len < 0 || len > kValMax || key == WordKey{}) return;
  if (words_) {
    storeshared(key, braille, len, joins);
    return;
  }
  if (!slots_ && !takeshort()) return;
  // A word with no cells at all goes with the long ones: a short entry's
  // length byte is never zero.
  if (isshort(key) && len >= 1 && len <= kShortMax) {
    Slot* set = &slots_[static_cast<size_t>(setof(key, setbits_)) * kWays];
    set[1] = set[0];
    Slot& s = set[0];
    std::memcpy(s.key, key.k, sizeof s.key);
    s.vallen = static_cast<uint8_t>(len | (joins ? kJoins : 0));
    std::memset(s.val, 0, sizeof s.val);
    std::memcpy(s.val, braille, static_cast<size_t>(len));
    return;
  }
  if (!long_ && !takelong()) return;
  shortinlong_ = shortinlong_ || isshort(key);
  Entry* set = &long_[static_cast<size_t>(setof(key, longbits())) * kWays];
  set[1] = set[0];
  Entry& e = set[0];
  e.key = key;
  e.vallen = static_cast<uint8_t>(len | (joins ? kJoins : 0));
  std::memset(e.val, 0, sizeof e.val);
  std::memcpy(e.val, braille, static_cast<size_t>(len));
}

void WordCache::clear() {
  // The tables are given back (or let go of, when shared); the next word
  // stored takes fresh, empty ones.
  slots_ = nullptr;
  long_ = nullptr;
  shortinlong_ = false;
  memory_.reset();
  longmemory_.reset();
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
  // Zero-filled: every entry empty, every number even.  From here on the
  // table is only reached as words, by those sharing it.
  words_ = static_cast<uint64_t*>(zeroed(memory_, static_cast<size_t>(sets()) * kWays, sizeof(Entry)));
  return words_ != nullptr;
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
  uint64_t* set = words_ + static_cast<size_t>(setof(key, setbits_)) * kWays * kWords;
  const uint8_t* at = readshared(set, key.k[0], key.k[1], key.k[2]);
  if (at == nullptr) return nullptr;
  len = *at & ~kJoins;
  joins = (*at & kJoins) != 0;
  return found_.val;
}

void WordCache::storeshared(const WordKey& key, const char* braille, int len, bool joins) {
  if (len > kSharedValMax) return;
  uint64_t* set = words_ + static_cast<size_t>(setof(key, setbits_)) * kWays * kWords;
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
