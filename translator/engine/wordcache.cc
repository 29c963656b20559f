#include "translator/engine/wordcache.h"

#include <cstdlib>
#include <cstring>

namespace zan {

const char* WordCache::find(const WordKey& key, int& len, bool& joins) {
  if (!table_) return nullptr;
  Entry* set = &table_[static_cast<size_t>(setof(key)) * kWays];
  if (!(set[0].key == key)) {
    if (!(set[1].key == key)) return nullptr;
    // Used now: it moves to the front, and the other becomes the one to go.
    Entry e = set[1];
    set[1] = set[0];
    set[0] = e;
  }
  len = set[0].vallen & ~kJoins;
  joins = (set[0].vallen & kJoins) != 0;
  return set[0].val;
}

void WordCache::store(const WordKey& key, const char* braille, int len, bool joins) {
  if (len < 0 || len > kValMax || key == WordKey{}) return;
  if (!table_) {
    if (failed_) return;
    // Zero-filled: every entry starts empty.  One entry more than the
    // table, so that the entries can start on a 64-byte boundary and none
    // straddles two cache lines.  Without the memory the run goes on
    // translating every word afresh.
    memory_.reset(std::calloc(static_cast<size_t>(sets()) * kWays + 1, sizeof(Entry)));
    if (!memory_) {
      failed_ = true;
      return;
    }
    const uintptr_t at = reinterpret_cast<uintptr_t>(memory_.get());
    table_ = reinterpret_cast<Entry*>((at + sizeof(Entry) - 1) & ~uintptr_t{sizeof(Entry) - 1});
  }
  Entry* set = &table_[static_cast<size_t>(setof(key)) * kWays];
  set[1] = set[0];
  Entry& e = set[0];
  e.key = key;
  e.vallen = static_cast<uint8_t>(len | (joins ? kJoins : 0));
  std::memset(e.val, 0, sizeof e.val);
  std::memcpy(e.val, braille, static_cast<size_t>(len));
}

void WordCache::clear() {
  // The table is given back; the next word stored takes a fresh, empty one.
  table_ = nullptr;
  memory_.reset();
}

void WordCache::resize(int setbits) {
  clear();
  setbits_ = setbits < 1 ? 1 : setbits > kSetBits ? kSetBits : setbits;
}

}  // namespace zan
