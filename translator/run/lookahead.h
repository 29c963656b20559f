// Lines translated ahead of the run on other processors.
//
// A line's braille depends on the line, the settings, the exceptions and
// the few scanner flags that one line leaves to the next (the quotation
// state above all).  For a long input file, helper threads translate its
// lines in chunks, each chunk starting from the flags the run started
// with, and keep for every line the text they read, the flags they started
// from, and what came out.  The helpers read the file once between them,
// through one reader of their own: a helper with nothing to translate
// reads the next chunk (128 lines, fewer when they fill its 16 KiB) into
// the first free slot, and the chunks read are translated in order by
// whichever helpers are free; the first two chunks are left to the run,
// which translates them while the helpers start.  The run still
// reads, lays out and writes every line itself, in order; for each line it
// takes the braille made ahead only when the helper read exactly this line
// and started from exactly the flags the run has now, which gives the very
// bytes the run would have made.  Anything else (a helper behind, a line
// that differs, a quotation left open across a chunk's start) is
// translated by the run as always, and a helper passes over the lines the
// run has already gone past.  The helpers, and the run while they work,
// share one word cache.  Helpers that stay behind the run for most of a
// stretch of lines (a machine whose processors are busy with other work)
// are stopped, and the run goes on alone with its own cache.
//
// Lines where the scanner stops for the run to act are never made ahead:
// form feeds that start print pages and, with commands on, tilde commands
// (they change the settings, so the run stops the helpers at the first
// one).  Nor is any line when the macros are on, since they read the clock.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "translator/engine/engine_context.h"
#include "translator/run/textdecoder.h"
#include "translator/run/zan.h"

namespace zan {

class Lookahead {
 public:
  // Starts the helpers for the run's input inname (already open as
  // z.infile, not yet read) when the run allows it: a file of a known length
  // of at least z.plat.lookahead_min_length, more than one processor, no
  // macros.  Null otherwise, or when the helpers cannot be had.  The
  // helpers read the run's exceptions, which must stay in place while
  // they live.
  static std::unique_ptr<Lookahead> start(Zan& z, const std::string& inname);

  ~Lookahead();  // stops the helpers and waits for them
  Lookahead(const Lookahead&) = delete;
  Lookahead& operator=(const Lookahead&) = delete;

  // To be called once for every line the run reads, in order, with the
  // line made ready by startline.  When a helper made this line from the
  // run's present flags, puts its braille in the braille line and the
  // flags, position and word count after it into e, and returns true; else
  // changes nothing.
  bool take(EngineContext& e);

  // The processors this process may run on.
  static int processors();

  static constexpr int kChunkLines = 128;
  // A chunk's input lines as read, and their braille.  A line that does
  // not fit in a chunk's input starts the next chunk; braille that does not
  // fit leaves its line to the run.
  static constexpr int kInputBytes = 16 * 1024 + 512;
  static constexpr int kOutputBytes = 20 * 1024;
  static constexpr int kLongestLine = InputLine::kSize;
  static constexpr int kReadBytes = 16 * 1024;  // the helpers' reads of the input
  // A helper looks whether the run has gone past its lines every so many.
  static constexpr int kPassedLines = 16;
  static_assert(kInputBytes >= 2 * kLongestLine, "a chunk holds at least two of the longest lines");
  // The helpers share one word cache of 2^12 sets of two entries, 512 KiB;
  // should that not be had, each has one of 2^9 sets of its own.  Either
  // way the whole run stays within 4 MiB.
  static constexpr int kCacheSetBits = 12;
  static constexpr int kOwnCacheSetBits = 9;
  // The run's own while the helpers work, for the few lines they leave it.
  static constexpr int kRunCacheSetBits = 8;
  // How long the run waits for a helper at its line, in pauses of the
  // processor (some tens of nanoseconds each): kPatience, and one more for
  // every kPatienceChars characters of the line, about as long as the line
  // takes to translate.
  static constexpr int kPatience = 64;
  static constexpr int kPatienceChars = 2;
  // The run translates the first chunks itself, while the helpers start,
  // and then waits for the next one to be read for at most kFirstChunkWait.
  // It also translates the last kSampled chunks of every kSampleChunks
  // itself, to weigh what the helpers cost (the first of them only brings
  // the run's caches back to translating, and is not timed): when the
  // process takes more than kMostCost times the processor time a run alone
  // would, they are stopped.  The run's own chunks, among the helpers',
  // take it longer than a run alone (its caches are colder, the word cache
  // shared: some 1.2 to 1.6 times), so the bound is set below the 1.3
  // times it stands for.
  static constexpr int kRunChunks = 2;
  static constexpr int kSampleChunks = 32;
  static constexpr int kSampled = 4;
  static constexpr double kMostCost = 1.15;
  static bool runs(int64_t chunk) {
    return chunk < kRunChunks || chunk % kSampleChunks >= kSampleChunks - kSampled;
  }
  static bool timed(int64_t chunk) {
    return chunk >= kRunChunks && chunk % kSampleChunks > kSampleChunks - kSampled;
  }
  static constexpr std::chrono::milliseconds kFirstChunkWait{5};
  static constexpr std::chrono::microseconds kFirstChunkPoll{50};
  // The helpers are judged every kJudgeLines lines: when they were behind
  // the run for more than half of them, they are stopped.
  static constexpr int kJudgeLines = 2048;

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
    bool accented = false;  // some letter of it carries a diacritic
    Variant v[2];
  };
  // One chunk's lines.  A helper fills the slot of chunk c once the run has
  // let go of chunk c - kSlots, which was there before.
  struct Slot {
    int64_t free_for = 0;             // the chunk that may be read in here next (under mutex_)
    bool busy = false;                // a helper is translating into it (under mutex_)
    std::atomic<int64_t> chunk{-1};   // the chunk now being written or written
    std::atomic<bool> read{false};    // its lines are read: first_line and count hold
    std::atomic<int32_t> ready{0};    // its lines published so far
    std::atomic<bool> closed{false};  // no more lines of it will come
    int64_t first_line = 0;           // the run's count of lines before the chunk
    int32_t count = 0;                // lines in the chunk; 0 at the end of the input
    LineResult lines[kChunkLines];
    char input[kInputBytes];
    char bytes[kOutputBytes];
  };
  // A helper: an engine of its own.
  struct Worker {
    EngineContext eng;
    std::thread thread;
  };

  Lookahead() = default;
  void work(int index);
  bool readchunk(Slot& slot, int64_t chunk);
  bool readable(const Slot& slot) const;
  void fill(Worker& w, Slot& slot);
  void stop();
  void giveup();
  bool passing(const Slot& s);

  int workers_ = 0;
  int slots_ = 0;
  std::unique_ptr<Slot[]> slot_;
  std::vector<std::unique_ptr<Worker>> worker_;
  std::atomic<bool> stop_{false};
  // The helpers' one reader of the input and what it has read, used by one
  // helper at a time (reading_), and the chunks handed out: all under
  // mutex_, which the run takes to free a slot.  Helpers with nothing to do
  // wait on work_.
  std::mutex mutex_;
  std::condition_variable work_;
  std::unique_ptr<dosio::TextReader> reader_;
  bool nolinefeed_ = false;
  int64_t read_lines_ = 0;
  int64_t read_chunks_ = 0;     // chunks read so far
  int64_t claimed_chunks_ = 0;  // chunks handed to a helper to translate
  bool input_ended_ = false;    // the reader is at the end of the input
  bool carried_ = false;        // scratch_ holds a line read for the next chunk
  bool reading_ = false;        // a helper is reading the next chunk
  int waiting_ = 0;             // helpers waiting for a slot to read into
  TextDecoder decoder_;         // the run's choice of how lines are read
  InputLine scratch_;           // the line being read
  // The run's side: lines it has read, and the chunk it is in.  The count
  // has a cache line of its own, which the run writes for every line and
  // the helpers read only every kPassedLines lines.
  alignas(64) std::atomic<int64_t> line_{0};
  alignas(64) int64_t chunk_ = 0;
  int16_t italix_ = 0;  // the typeform state the helpers translate with
  int16_t underline_ = 0;
  WordCache* run_cache_ = nullptr;  // the run's, made small while the helpers work
  WordCache words_;                 // the table the helpers' word caches share
  int behind_ = 0;         // lines of this stretch refused for helpers behind
  bool given_up_ = false;  // the helpers are stopped: every line is the run's
  bool waited_ = false;    // for the helpers' first chunk
  // What the helpers cost (passing): the run's own time for the timed
  // chunks it is in and their bytes, and since the last weighing the
  // process's time and the bytes passed.
  int64_t sample_start_ = 0;
  int64_t solo_ns_ = 0;
  int64_t solo_bytes_ = 0;
  int64_t window_cpu_ = 0;
  int64_t window_bytes_ = 0;
};

}  // namespace zan
