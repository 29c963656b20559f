// Lines translated ahead of the run on other processors.
//
// A line's braille depends on the line, the settings, the exceptions and
// the few scanner flags that one line leaves to the next (the quotation
// state above all).  For a long input file, helper threads read the same
// file themselves and translate its lines in chunks, each chunk starting
// from the flags the run started with, and keep for every line the text
// they read, the flags they started from, and what came out.  The run
// still reads, lays out and writes every line itself, in order; for each
// line it takes the braille made ahead only when the helper read exactly
// this line and started from exactly the flags the run has now, which
// gives the very bytes the run would have made.  Anything else (a helper
// behind, a line that differs, a quotation left open across a chunk's
// start) is translated by the run as always.
//
// Lines that reach beyond the scanner are never made ahead: form feeds
// (they end pages) and, with commands on, tilde commands (they change the
// settings, so the run stops the helpers at the first one).  Nor is any
// line when the macros are on, since they read the clock.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/memory_console.h"
#include "translator/run/zan.h"

namespace zan {

class Lookahead {
 public:
  // Starts the helpers for the run's input inname (already open as
  // z.infile, not yet read) when the run allows it: a file of a known length
  // of at least z.plat.lookahead_min_length, more than one processor, no
  // macros.  Null otherwise, or when the helpers cannot be had.
  static std::unique_ptr<Lookahead, LookaheadStop> start(Zan& z, const std::string& inname);

  ~Lookahead();  // stops the helpers and waits for them
  Lookahead(const Lookahead&) = delete;
  Lookahead& operator=(const Lookahead&) = delete;

  // To be called once for every line the run reads, in order, with the
  // line made ready by startline.  When a helper made this line from the
  // run's present flags, puts its braille in outbuf and the flags, position
  // and word count after it into z, and returns true; else changes nothing.
  bool take(Zan& z);

  // The processors this process may run on.
  static int processors();

  // How many lines take() answered, and how many it left to the run.
  int64_t taken() const { return taken_; }
  int64_t refused() const { return refused_; }

  static constexpr int kChunkLines = 128;
  static constexpr int kChunkBytes = 48 * 1024;  // input and braille of a chunk's lines
  static constexpr int kReadBytes = 16 * 1024;   // a helper's reads of the input
  // A helper sees only its share of the text, so its word cache is smaller
  // than the run's: 2^10 sets of two entries, 128 KiB.  With six helpers
  // the whole run stays within 4 MiB.
  static constexpr int kCacheSetBits = 10;

 private:
  // The braille of a line made from one state of the scanner flags.
  struct Variant {
    ScanFlags before;
    ScanFlags after;
    uint32_t out_off = 0;
    int16_t out_len = 0;
  };
  struct LineResult {
    uint32_t in_off = 0;
    int16_t in_len = 0;
    int16_t iptr = 0;
    int32_t words = 0;
    // 0: not made.  A line with quotation marks is made twice, inside and
    // outside a quotation, so that a quotation left open before the chunk
    // costs nothing; a line without them reads no quotation state at all.
    int variants = 0;
    bool quotes = false;
    Variant v[2];
  };
  // One chunk's lines.  A helper fills the slot of chunk c once the run has
  // let go of chunk c - kSlots, which was there before.
  struct Slot {
    std::atomic<int64_t> free_for{0};  // the chunk that may be written here next
    std::atomic<int64_t> chunk{-1};    // the chunk now being written or written
    std::atomic<int32_t> ready{0};     // its lines published so far
    std::atomic<bool> closed{false};   // no more lines of it will come
    LineResult lines[kChunkLines];
    char bytes[kChunkBytes];
  };
  struct Worker {
    explicit Worker(const Platform& p) : z(p) {}
    Zan z;
    std::atomic<bool> ended{false};
    std::thread thread;
  };

  Lookahead() = default;
  void work(int index);
  void fill(Worker& w, Slot& slot, int64_t chunk);
  void stop();

  int workers_ = 0;
  int slots_ = 0;
  std::unique_ptr<Slot[]> slot_;
  std::vector<std::unique_ptr<Worker>> worker_;
  con::MemoryConsole console_;  // the helpers' runs have a console; they never use it
  std::atomic<bool> stop_{false};
  int64_t line_ = 0;    // lines the run has read
  int16_t italix_ = 0;  // the typeform state the helpers translate with
  int16_t underline_ = 0;
  int64_t taken_ = 0;
  int64_t refused_ = 0;
};

}  // namespace zan
