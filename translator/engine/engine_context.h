// What the translation engine works with: the options it reads, fixed once
// the run has started; the flags the scanner carries from line to line; the
// user's exceptions and the word cache; the input line it reads and the
// braille line it writes.  The run owns one; each helper translating ahead
// owns one of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dosio/platform.h"
#include "translator/engine/inputline.h"
#include "translator/engine/wordcache.h"

namespace zan {

// The switches the engine obeys, as the user gave them (0 or 1 for a flag).
struct EngineOptions {
  int16_t format = 1;          // tabs are expanded only in formatted output
  int16_t nostrip = 0;         // leading blanks of a line are kept
  int16_t cmds = 0;            // "~" starts a command
  int16_t macros = 0;          // reserved words are replaced by values
  int16_t brackets = 1;        // "[" and "]" become the bracket cell
  int16_t donottranslate = 1;  // no "do not translate" sign before unknown signs
  int16_t stripcnt = 0;        // control characters are dropped
  int16_t stripgraphics = 0;   // characters above "~" are dropped
  int16_t maxspace = 1;        // spaces kept together
  int16_t philter = 1;         // the repeated-symbol filter is on
  int16_t repeat_value = 4;    // characters of one kind kept in a row
  int16_t t_columns = 0;       // tabs go to columns
  int16_t tabstops = 5;        // the column width
  int16_t tabsize = 2;         // spaces for a tab in formatted output
  int16_t pp_flag = 0;         // 2: a form feed starts a print page
  int16_t pageff = 0;          // 1: braille pages are laid out, so a form feed is the run's
};

struct ScanFlags {
  int16_t qt = 1;          // 1 outside a quotation
  int16_t apost = 0;       // the last character passed was an apostrophe
  int16_t pointflag = 0;   // the number sign for the coming digits is written
  int16_t lettersign = 0;  // a letter sign was written after a number
  int16_t joinedword = 0;  // the next word joins the previous one
};

// Why the scanner stopped before the end of the line: what stands there is
// for the run to act on (it lays out lines and pages, and carries out
// commands), after which the scanner goes on from where it stopped.
enum class Stop : uint8_t {
  kEnd,       // the line is translated
  kTilde,     // a "~" with commands on: inbuf[iptr] is the command
  kFormFeed,  // a form feed that starts a print page ("/ppn=f") or, in
              // braille pages, ends one; passed
};

// Where a stopped scan goes on: between words, or inside a number (which
// decides whether the digits after the stretch get a number sign), with the
// repeat filter and space count of the stretch it stopped in.
struct ScanResume {
  enum At : uint8_t { kBetweenWords, kInNumber };
  At at = kBetweenWords;
  int16_t lastkey = -1;
  uint16_t same = 0;
  uint16_t spc = 0;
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
  // For each pattern length, the first letters of the patterns of that
  // length as bits: most words are passed over without being hashed.
  static constexpr int kLongestPattern = 44;
  uint32_t firsts[kLongestPattern + 1] = {};
};

// The braille of the line being translated.
struct BrailleLine {
  static constexpr int kSize = 16384;  // at most 16383 cells
  char outbuf[kSize] = {};
  int16_t optr = 0;
};

// The values of the moment the macros write, kept up to date by the run.
struct MacroValues {
  dosio::Clock* clock = nullptr;
  int32_t line = 1;        // the input line being translated
  int32_t fsize = 0;       // the input's length
  int16_t print_page = 1;  // the print page being translated
  const char* input_file = "";
  const char* output_file = "";
};

struct EngineContext {
  EngineOptions opt;
  // What the run's commands change as it goes: ~1 and ~2 the grade in
  // force (from "/1" at the start), ~i and ~u the italic and underline
  // signs before every word.
  int16_t grade1_now = 0;
  int16_t italix = 0;
  int16_t underline = 0;

  ScanFlags scan;
  ScanResume resume;
  // The last word getword read had sixteen letters or more: in a text of
  // long words the next is likely long too, and the scan sends it to
  // translateword at once.  It decides only which way a word takes, never
  // its braille.
  bool longbefore = false;
  InputLine in;
  BrailleLine out;
  int32_t wordcount = 0;  // words read from the input

  ExceptionsTable exceptions;
  // Another run's table, read in place of exceptions when set: a helper
  // translating ahead of the run reads the run's own, which stays fixed
  // while the helper lives.
  const ExceptionsTable* borrowed = nullptr;
  WordCache wordcache;  // remembered translations of words already met
  MacroValues macro;

  const ExceptionsTable& xpt() const { return borrowed ? *borrowed : exceptions; }
};

}  // namespace zan
