// The user's exceptions file: "pattern=replacement" lines, first entry wins.
#include "translator/engine/exceptions.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <random>

namespace zan {
namespace {

constexpr int kPiece = 44;  // characters taken by one read of a line

// The index's hash is keyed by a number drawn afresh for each table, so that
// no file can choose patterns that all land on one slot and make every
// lookup walk one long chain: without the key, a file of 1536 such entries
// is easy to write.  SipHash-1-3 over the pattern, with the key's two
// halves.
uint64_t rotl(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  uint64_t v0, v1, v2, v3;
  void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
  void absorb(uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  }
};

uint32_t hash(const ExceptionsTable& t, const char* s, int len) {
  SipState st{t.key[0] ^ 0x736f6d6570736575u, t.key[1] ^ 0x646f72616e646f6du,
              t.key[0] ^ 0x6c7967656e657261u, t.key[1] ^ 0x7465646279746573u};
  int i = 0;
  for (; i + 8 <= len; i += 8) {
    uint64_t m;
    std::memcpy(&m, s + i, 8);
    st.absorb(m);
  }
  uint64_t last = static_cast<uint64_t>(len & 0xff) << 56;
  for (int k = 0; i + k < len; ++k)
    last |= static_cast<uint64_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
  st.absorb(last);
  st.v2 ^= 0xff;
  st.round();
  st.round();
  st.round();
  const uint64_t h = st.v0 ^ st.v1 ^ st.v2 ^ st.v3;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// A fresh key from the system's random source; should that fail, from the
// clock and the table's place in memory, which a file cannot know either.
void newkey(ExceptionsTable& t) {
  try {
    std::random_device rd;
    t.key[0] = (uint64_t{rd()} << 32) ^ rd();
    t.key[1] = (uint64_t{rd()} << 32) ^ rd();
    return;
  } catch (const std::exception&) {
  }
  const auto now =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  t.key[0] = now * 0x9E3779B97F4A7C15u;
  t.key[1] = reinterpret_cast<uintptr_t>(&t) * 0xC2B2AE3D27D4EB4Fu ^ now;
}

// A word's first character as one bit of 32 (any character will do: a
// pattern that can never match only costs a lookup that finds nothing).
uint32_t firstbit(const char* s) {
  return uint32_t{1} << ((static_cast<unsigned>(static_cast<unsigned char>(s[0])) - 'a') & 31);
}

bool same(const ExceptionsTable& t, const XptEntry& e, const char* word, int len) {
  return e.patlen == len &&
         std::memcmp(t.text.data() + e.pattern, word, static_cast<size_t>(len)) == 0;
}

// Stores one entry and, unless an earlier entry has the same pattern, points
// the index at it.
void add(ExceptionsTable& t, const char* pat, const char* rep) {
  const int plen = static_cast<int>(std::strlen(pat));
  XptEntry e;
  e.pattern = static_cast<uint32_t>(t.text.size());
  t.text.append(pat, static_cast<size_t>(plen) + 1);
  e.replacement = static_cast<uint32_t>(t.text.size());
  t.text.append(rep, std::strlen(rep) + 1);
  e.patlen = static_cast<uint16_t>(plen);
  t.xpt.push_back(e);
  if (plen <= ExceptionsTable::kLongestPattern) t.firsts[plen] |= firstbit(pat);
  const uint16_t index = t.xptentries++;
  uint32_t slot = hash(t, pat, plen) & (ExceptionsTable::kSlots - 1);
  while (t.slots[slot] != 0) {
    if (same(t, t.xpt[t.slots[slot] - 1], pat, plen)) return;  // the first one wins
    slot = (slot + 1) & (ExceptionsTable::kSlots - 1);
  }
  t.slots[slot] = static_cast<uint16_t>(index + 1);
}

}  // namespace

void strparse(const char* s1, char* s2, char* s3) {
  const char* eq = std::strchr(s1, '=');
  if (eq == nullptr) {
    std::strcpy(s2, s1);
    s3[0] = 0;
    return;
  }
  const size_t n = static_cast<size_t>(eq - s1);
  std::memcpy(s2, s1, n);
  s2[n] = 0;
  std::strcpy(s3, eq + 1);
}

void getxptwords(EngineContext& e, dosio::TextReader& fp) {
  ExceptionsTable& t = e.exceptions;
  t = ExceptionsTable{};
  e.wordcache.clear();  // its words were translated with the old table
  char line[kPiece + 1];
  char pat[kPiece + 1];
  char rep[kPiece + 1];
  newkey(t);
  try {
    t.slots.assign(ExceptionsTable::kSlots, 0);
    while (!fp.eof() && t.xptentries < ExceptionsTable::kMaxEntries) {
      if (!fp.gets(line, kPiece + 1)) break;
      const size_t n = std::strlen(line);
      if (n > 0 && line[n - 1] == '\n') line[n - 1] = 0;
      strparse(line, pat, rep);
      if (pat[0] != 0 && rep[0] != 0) add(t, pat, rep);
    }
  } catch (const std::bad_alloc&) {
    // Out of memory: the run goes on with the entries loaded so far.  An
    // entry is counted only once it is fully stored, so the table stays
    // consistent.
  }
}

const char* xptlookup(const EngineContext& e, const char* word, int len) {
  const ExceptionsTable& t = e.xpt();
  if (t.xptentries == 0) return nullptr;
  if (len > ExceptionsTable::kLongestPattern || (t.firsts[len] & firstbit(word)) == 0)
    return nullptr;
  uint32_t slot = hash(t, word, len) & (ExceptionsTable::kSlots - 1);
  while (uint16_t s = t.slots[slot]) {
    const XptEntry& e = t.xpt[s - 1];
    if (same(t, e, word, len)) return t.text.data() + e.replacement;
    slot = (slot + 1) & (ExceptionsTable::kSlots - 1);
  }
  return nullptr;
}

}  // namespace zan
