// The user's exceptions file: "pattern=replacement" lines, first entry wins.
#include "translator/engine/exceptions.h"

#include <cstring>
#include <new>

namespace zan {
namespace {

constexpr int kPiece = 44;  // characters taken by one read of a line

uint32_t hash(const char* s, int len) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < len; ++i) {
    h ^= static_cast<unsigned char>(s[i]);
    h *= 16777619u;
  }
  return h;
}

bool same(const ExceptionsTable& t, const XptEntry& e, const char* word, int len) {
  return e.patlen == len && std::memcmp(t.text.data() + e.pattern, word, static_cast<size_t>(len)) == 0;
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
  const uint16_t index = t.xptentries++;
  uint32_t slot = hash(pat, plen) & (ExceptionsTable::kSlots - 1);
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

void getxptwords(Zan& z, dosio::TextReader& fp) {
  ExceptionsTable& t = z.eng.exceptions;
  t = ExceptionsTable{};
  z.eng.wordcache.clear();  // its words were translated with the old table
  char line[kPiece + 1];
  char pat[kPiece + 1];
  char rep[kPiece + 1];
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

const char* xptlookup(const Zan& z, const char* word, int len) {
  const ExceptionsTable& t = z.eng.xpt();
  if (t.xptentries == 0) return nullptr;
  uint32_t slot = hash(word, len) & (ExceptionsTable::kSlots - 1);
  while (uint16_t s = t.slots[slot]) {
    const XptEntry& e = t.xpt[s - 1];
    if (same(t, e, word, len)) return t.text.data() + e.replacement;
    slot = (slot + 1) & (ExceptionsTable::kSlots - 1);
  }
  return nullptr;
}

}  // namespace zan
