// State of the translation engine that lives for the whole run: the flags the
// scanner carries from line to line and the user's exceptions.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "translator/engine/wordcache.h"

namespace zan {

struct ScanFlags {
  int16_t qt = 1;          // 1 outside a quotation
  int16_t apost = 0;       // the last character passed was an apostrophe
  int16_t pointflag = 0;   // the number sign for the coming digits is written
  int16_t lettersign = 0;  // a letter sign was written after a number
  int16_t joinedword = 0;  // the next word joins the previous one
};

// One entry of the exceptions file: offsets of its zero-terminated pattern
// and replacement in ExceptionsTable::text.
struct XptEntry {
  uint32_t pattern = 0;
  uint32_t replacement = 0;
  uint16_t patlen = 0;
};

// The user's exceptions (zan.xpt), loaded once at start-up and read-only
// afterwards.  Entries stand in file order; the hash index leads each
// pattern to its first entry, so a lookup gives the first-entry-wins result
// without scanning the table.  The index's hash is keyed afresh for each
// table, so that a file cannot aim its patterns at one slot.
struct ExceptionsTable {
  static constexpr int kMaxEntries = 1536;
  static constexpr int kSlots = 4096;  // a power of two, well above kMaxEntries
  std::string text;
  std::vector<XptEntry> xpt;
  uint16_t xptentries = 0;
  std::vector<uint16_t> slots;  // entry index + 1; 0 is an empty slot
  uint64_t key[2] = {};         // the index's hash key
};

struct EngineState {
  ScanFlags scan;
  ExceptionsTable exceptions;
  // Another run's table, read in place of exceptions when set: a helper
  // translating ahead of the run reads the run's own, which stays fixed
  // while the helper lives.
  const ExceptionsTable* borrowed = nullptr;
  WordCache wordcache;  // remembered translations of words already met

  const ExceptionsTable& xpt() const { return borrowed ? *borrowed : exceptions; }
};

}  // namespace zan
