#include "translator/run/lookahead.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <time.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/engine/scanner.h"
#include "translator/run/decoding.h"
#include "translator/run/linereader.h"

namespace zan {

namespace {

bool same_flags(const ScanFlags& a, const ScanFlags& b) {
  return a.qt == b.qt && a.apost == b.apost && a.pointflag == b.pointflag &&
         a.lettersign == b.lettersign && a.joinedword == b.joinedword;
}

}  // namespace

namespace {

int64_t cputime(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

int Lookahead::processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

namespace {}  // namespace

std::unique_ptr<Lookahead> Lookahead::start(Zan& z, const std::string& inname) {
  std::unique_ptr<Lookahead> none;
  if (z.eng.opt.macros || !z.infile) return none;
  // A pipe, a device or the keyboard has no length, and is never read twice.
  const int64_t length = z.infile->length();
  if (length <= 0 || length < z.plat.lookahead_min_length) return none;
  // Only a file that the helpers open by name for themselves, with a
  // position of their own, is read twice.  Standard input, under any of its names
  // ("con", /dev/stdin, /proc/self/fd/0), is one stream: every byte a
  // helper read of it would be lost to the run.
  const dosio::FileId id = z.infile->id();
  if (z.infile->borrowed() || !id.regular() || id.same(z.plat.fs->identify("con", false)))
    return none;
  int workers = z.plat.lookahead_workers;
  if (workers > processors() - 1) workers = processors() - 1;
  if (workers < 1) return none;

  std::unique_ptr<Lookahead> ahead(new Lookahead);
  Lookahead& a = *ahead;
  // The helpers' own reading of the file, from its start.
  std::string err;
  std::unique_ptr<dosio::ByteSource> src = z.plat.fs->open_read(inname, &err);
  // The name may lead elsewhere by now, or to the run's own stream.
  if (!src || src->borrowed() || !src->id().same(id)) return none;
  a.reader_ = std::make_unique<dosio::TextReader>(std::move(src), kReadBytes);
  a.nolinefeed_ = z.set.nolinefeed != 0;
  a.reader_->set_keep_cr(a.nolinefeed_);
  // The helpers read from the start, in the coding the run reads in.
  z.decoder.settle(z.infile->offset());
  a.decoder_.setcoding(z.decoder.coding());
  a.workers_ = workers;
  // Two slots for each helper and two more: a helper finds a slot free to
  // read into as a rule, without waiting for the run to let go of one.
  a.slots_ = 2 * workers + 2;
  a.slot_.reset(new Slot[static_cast<std::size_t>(a.slots_)]);
  for (int s = 0; s < a.slots_; ++s) a.slot_[s].free_for = s;
  // What the helpers cost is weighed from here.
  a.window_cpu_ = cputime(CLOCK_PROCESS_CPUTIME_ID);
  a.italix_ = z.eng.italix;
  a.underline_ = z.eng.underline;
  // One word cache for all the helpers: each sees only part of the text,
  // and caches of their own would each meet most of its words afresh.
  a.words_.resize(kCacheSetBits);
  const bool shared = a.words_.makeshareable();
  for (int i = 0; i < workers; ++i) {
    auto w = std::make_unique<Worker>();
    EngineContext& e = w->eng;
    e.opt = z.eng.opt;
    e.grade1_now = z.eng.grade1_now;
    e.italix = z.eng.italix;
    e.underline = z.eng.underline;
    e.scan = z.eng.scan;
    e.borrowed = &z.eng.xpt();
    if (shared) {
      e.wordcache.share(a.words_);
    } else {
      e.wordcache.resize(kOwnCacheSetBits);
    }
    a.worker_.push_back(std::move(w));
  }

  // The helpers take no signals: they all go to the run, which stops the
  // helpers before it ends.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  bool started = true;
  for (int i = 0; i < workers && started; ++i) {
    try {
      a.worker_[static_cast<std::size_t>(i)]->thread = std::thread(&Lookahead::work, &a, i);
    } catch (const std::system_error&) {
      started = false;
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (!started) return none;  // the destructor stops those that did start
  // While the helpers translate, the run translates only the lines they
  // leave it, with their word cache (or a small one of its own), so that
  // the run's memory stays within bounds.  It gets its full cache back when
  // the helpers stop.
  a.run_cache_ = &z.eng.wordcache;
  if (shared) {
    a.run_cache_->share(a.words_);
  } else {
    a.run_cache_->resize(kRunCacheSetBits);
  }
  return ahead;
}

Lookahead::~Lookahead() { giveup(); }

void Lookahead::giveup() {
  stop();
  if (run_cache_ != nullptr) run_cache_->resize(WordCache::kSetBits);
  run_cache_ = nullptr;
  given_up_ = true;
  // The helpers are gone: their memory goes back, for the run's own cache.
  worker_.clear();
  slot_.reset();
  slots_ = 0;
  words_.clear();
  reader_.reset();
#if defined(__GLIBC__)
  // Their engines lay among the run's own allocations, where freeing them
  // alone gives no page back to the system.
  malloc_trim(0);
#endif
}

void Lookahead::stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_.store(true, std::memory_order_release);
  }
  work_.notify_all();
  for (auto& w : worker_)
    if (w->thread.joinable()) w->thread.join();
}

// Each helper translates the first chunk read and not yet handed out; when
// there is none, it reads the next chunk itself (so reading never waits for
// another thread to be woken), and when no slot is free for that either, it
// waits for the run to let go of one.
void Lookahead::work(int index) {
  Worker& me = *worker_[static_cast<std::size_t>(index)];
  EngineContext& e = me.eng;
  const ScanFlags start = e.scan;
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    if (stop_.load(std::memory_order_relaxed)) break;
    if (claimed_chunks_ == read_chunks_) {
      if (input_ended_) break;
      // The run must have gone past the slot's last chunk, and its helper
      // be done writing it.
      Slot& next = slot_[read_chunks_ % slots_];
      if (reading_ || next.free_for < read_chunks_ || next.busy) {
        ++waiting_;
        work_.wait(hold);
        --waiting_;
        continue;
      }
      // One helper reads at a time, without the lock, so that the run
      // letting go of a slot never waits for a reading.
      reading_ = true;
      hold.unlock();
      const bool ended = readchunk(next, read_chunks_);
      hold.lock();
      reading_ = false;
      input_ended_ = ended;
      ++read_chunks_;
      if (input_ended_) {
        work_.notify_all();  // the others may end too
      } else if (readable(slot_[read_chunks_ % slots_])) {
        // Another helper, asleep for want of a free slot, may read the
        // next chunk while this one translates.
        work_.notify_one();
      }
      if (next.count == 0) {
        ++claimed_chunks_;
        continue;
      }
    }
    const int64_t chunk = claimed_chunks_++;
    Slot& slot = slot_[chunk % slots_];
    slot.busy = true;
    hold.unlock();
    // Every chunk starts from the flags the run started with: the usual
    // state between lines, right unless a quotation is left open.
    e.scan = start;
    fill(me, slot);
    hold.lock();
    slot.busy = false;
    // The run may have let go of the slot already, and a helper be waiting
    // to read the next chunk into it.
    if (readable(slot)) work_.notify_one();
  }
}

// Whether a helper waits for the slot, the one the next chunk is to be read
// into, and may now read it.  Called under mutex_; a helper is woken only
// then, not for every slot let go of.
bool Lookahead::readable(const Slot& slot) const {
  return waiting_ > 0 && !reading_ && &slot == &slot_[read_chunks_ % slots_] &&
         slot.free_for >= read_chunks_ && !slot.busy;
}

// Reads the lines of chunk `chunk` into its slot and marks them read; none
// when the input is at its end.  True when the input has ended.  Called by
// the one helper reading (reading_), without mutex_.
bool Lookahead::readchunk(Slot& slot, int64_t chunk) {
  slot.read.store(false, std::memory_order_relaxed);
  slot.ready.store(0, std::memory_order_relaxed);
  slot.closed.store(false, std::memory_order_relaxed);
  slot.chunk.store(chunk, std::memory_order_release);
  slot.first_line = read_lines_;
  int n = 0;
  std::size_t used = 0;
  while (n < kChunkLines) {
    if (!carried_) {
      if (reader_->eof() && !decoder_.pending()) break;
      decoder_.readline(*reader_, nolinefeed_, scratch_, static_cast<int32_t>(read_lines_ + n + 1));
      startline(scratch_);
    }
    // A line that does not fit in what is left of the chunk starts the
    // next one, which it always fits.
    carried_ = used + static_cast<std::size_t>(scratch_.ibuflen) > sizeof slot.input;
    if (carried_) break;
    LineResult& r = slot.lines[n++];
    r.in_off = static_cast<uint32_t>(used);
    r.in_len = scratch_.ibuflen;
    // The accent marks, and the mark of characters without braille, stand
    // beside the line, where the run's comparison of the lines does not
    // look: such a line is left to the run.
    r.accented = scratch_.accents != 0 || scratch_.unmapped != 0;
    std::memcpy(slot.input + used, scratch_.inbuf, static_cast<std::size_t>(scratch_.ibuflen));
    used += static_cast<std::size_t>(scratch_.ibuflen);
  }
  read_lines_ += n;
  slot.count = n;
  if (n == 0) slot.closed.store(true, std::memory_order_relaxed);
  slot.read.store(true, std::memory_order_release);
  return !carried_ && reader_->eof() && !decoder_.pending();
}

// Translates the lines of the slot's chunk, publishing each as it is made.
void Lookahead::fill(Worker& w, Slot& slot) {
  EngineContext& e = w.eng;
  std::size_t used = 0;
  // Translates the line from the flags `from` into variant v of r; false
  // when the scanner stopped for the run to act (the run makes such a line
  // itself) or the braille does not fit in the slot.
  auto make = [&](LineResult& r, Variant& v, const ScanFlags& from) {
    e.in.iptr = 0;
    e.out.optr = 0;
    e.out.outbuf[0] = '\0';
    e.scan = from;
    e.wordcount = 0;
    if (translateline(e) != Stop::kEnd) {
      e.scan = from;
      return false;
    }
    const auto out = static_cast<std::size_t>(e.out.optr);
    if (used + out > sizeof slot.bytes) return false;
    v.before = from;
    v.after = e.scan;
    v.out_off = static_cast<uint32_t>(used);
    v.out_len = e.out.optr;
    std::memcpy(slot.bytes + used, e.out.outbuf, out);
    used += out;
    r.iptr = e.in.iptr;
    r.words = e.wordcount;
    return true;
  };
  // The first chunks are the run's: it translates them while the helpers
  // start and get ahead of it, instead of waiting for them.
  if (runs(slot.chunk.load(std::memory_order_relaxed))) {
    for (int i = 0; i < slot.count; ++i) slot.lines[i].variants = 0;
    slot.ready.store(slot.count, std::memory_order_release);
    slot.closed.store(true, std::memory_order_release);
    return;
  }
  int64_t passed = 0;  // lines the run has read, looked at now and then
  for (int i = 0; i < slot.count; ++i) {
    if (stop_.load(std::memory_order_relaxed)) break;
    LineResult& r = slot.lines[i];
    r.variants = 0;
    // A line the run has gone past already is not made: that run of lines
    // was too quick for the helpers.
    if (i % kPassedLines == 0) passed = line_.load(std::memory_order_relaxed);
    if (passed > slot.first_line + i) {
      slot.ready.store(i + 1, std::memory_order_release);
      continue;
    }
    const auto len = static_cast<std::size_t>(r.in_len);
    std::memcpy(e.in.inbuf, slot.input + r.in_off, len);
    e.in.inbuf[len] = '\0';
    e.in.ibuflen = r.in_len;
    if (!r.accented) {
      r.quotes = std::memchr(e.in.inbuf, '"', len) != nullptr;
      const ScanFlags from = e.scan;
      if (make(r, r.v[0], from)) {
        r.variants = 1;
        const ScanFlags next = e.scan;
        if (r.quotes) {
          ScanFlags other = from;
          other.qt = from.qt ? 0 : 1;
          if (make(r, r.v[1], other)) r.variants = 2;
        }
        e.scan = next;  // the helper goes on from its own reading
      }
    }
    slot.ready.store(i + 1, std::memory_order_release);
  }
  slot.closed.store(true, std::memory_order_release);
}

// The run passes chunk chunk_, of the slot s.  In every kSampleChunks it
// translates a few chunks itself and times them on its own processor
// clock, which gives what the text costs a run alone; the processor time
// of the whole process since the last such weighing (since the start, the
// first time), against that, is what the helpers cost.  True when they
// cost more than kMostCost times as much.
bool Lookahead::passing(const Slot& s) {
  const int64_t bytes = s.count > 0 ? s.lines[s.count - 1].in_off + s.lines[s.count - 1].in_len : 0;
  window_bytes_ += bytes;
  const int64_t next = chunk_ + 1;
  if (!timed(chunk_)) {
    if (timed(next)) sample_start_ = cputime(CLOCK_THREAD_CPUTIME_ID);
    return false;
  }
  solo_ns_ += cputime(CLOCK_THREAD_CPUTIME_ID) - sample_start_;
  solo_bytes_ += bytes;
  if (timed(next)) {
    sample_start_ = cputime(CLOCK_THREAD_CPUTIME_ID);
    return false;
  }
  const int64_t now = cputime(CLOCK_PROCESS_CPUTIME_ID);
  const bool costly =
      solo_bytes_ > 0 && solo_ns_ > 0 &&
      static_cast<double>(now - window_cpu_) * static_cast<double>(solo_bytes_) >
          kMostCost * static_cast<double>(solo_ns_) * static_cast<double>(window_bytes_);
  window_cpu_ = now;
  window_bytes_ = 0;
  solo_ns_ = 0;
  solo_bytes_ = 0;
  return costly;
}

bool Lookahead::take(EngineContext& e) {
  if (given_up_) return false;
  const int64_t line = line_.load(std::memory_order_relaxed);
  line_.store(line + 1, std::memory_order_relaxed);
  if (line % kJudgeLines == kJudgeLines - 1) {
    // Helpers that stay behind the run (a machine whose processors are all
    // busy with other work) only cost it: the run goes on alone.
    const bool behind = behind_ > kJudgeLines / 2;
    behind_ = 0;
    if (behind) {
      giveup();
      return false;
    }
  }
  // The chunk the line is in: the run moves on past the chunks whose lines
  // it has all read, letting their slots take new chunks.  A chunk not yet
  // read, or the end of the helpers' input, leaves the line to the run.
  Slot* slot = nullptr;
  for (;;) {
    Slot& s = slot_[chunk_ % slots_];
    auto isread = [&] {
      return s.chunk.load(std::memory_order_acquire) == chunk_ &&
             s.read.load(std::memory_order_acquire);
    };
    if (chunk_ == kRunChunks && !waited_) {
      // The first chunk for the helpers is waited for, once, until its
      // first line is made, up to a few milliseconds (should the machine
      // give them no processor yet), so that the run does not set out
      // alone past helpers only starting.
      waited_ = true;
      auto started = [&] {
        return isread() && (s.ready.load(std::memory_order_acquire) > 0 ||
                            s.closed.load(std::memory_order_acquire));
      };
      const auto until = std::chrono::steady_clock::now() + kFirstChunkWait;
      while (!started() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kFirstChunkPoll);
    }
    if (!isread()) break;
    if (s.count == 0) break;
    if (line < s.first_line + s.count) {
      slot = &s;
      break;
    }
    const bool costly = passing(s);
    bool wake = false;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      s.free_for = chunk_ + slots_;
      // Helpers asleep with every slot full are woken only once half the
      // slots are free again: each waking costs about as much as
      // translating a chunk, and then they fill several in a row.
      wake = readable(slot_[read_chunks_ % slots_]) &&
             chunk_ + 1 + slots_ - read_chunks_ >= slots_ / 2;
    }
    if (wake) work_.notify_all();
    ++chunk_;
    if (costly) {
      giveup();
      return false;
    }
  }
  if (slot == nullptr) {
    // Not counted while the run translates its first chunks: the helpers
    // may still be starting.
    if (chunk_ >= kRunChunks) ++behind_;
    return false;
  }
  const int i = static_cast<int>(line - slot->first_line);
  // A helper at this very line, or just before it, is waited for: it is
  // about to have it, and waiting costs less than translating it twice.
  // One further behind is not, nor one that stays at the same line.
  const int patience = kPatience + e.in.ibuflen / kPatienceChars;
  for (int spins = 0;; ++spins) {
    const int ready = slot->ready.load(std::memory_order_acquire);
    if (ready > i) {
      // A line waited for counts as one the helpers were behind at: helpers
      // the run keeps waiting for only slow it down.
      if (spins > 0) ++behind_;
      break;
    }
    if (slot->closed.load(std::memory_order_acquire) || ready < i - 1 || spins >= patience) {
      ++behind_;
      return false;
    }
#if defined(__SSE2__)
    _mm_pause();
#endif
  }
  const LineResult& r = slot->lines[i];
  const ScanFlags& now = e.scan;
  const Variant* v = nullptr;
  if (r.variants > 0 && r.in_len == e.in.ibuflen && e.italix == italix_ &&
      e.underline == underline_ &&
      std::memcmp(slot->input + r.in_off, e.in.inbuf, static_cast<std::size_t>(r.in_len)) == 0) {
    for (int k = 0; k < r.variants && v == nullptr; ++k)
      if (same_flags(r.v[k].before, now)) v = &r.v[k];
    if (v == nullptr && !r.quotes) {
      // Only a quotation mark reads the quotation state, and a line
      // without one leaves it as it found it.
      ScanFlags from = r.v[0].before;
      from.qt = now.qt;
      if (same_flags(from, now)) v = &r.v[0];
    }
  }
  if (v == nullptr) return false;
  const int16_t qt = now.qt;
  std::memcpy(e.out.outbuf, slot->bytes + v->out_off, static_cast<std::size_t>(v->out_len));
  e.out.outbuf[v->out_len] = '\0';
  e.out.optr = v->out_len;
  e.in.iptr = r.iptr;
  e.scan = v->after;
  if (!r.quotes) e.scan.qt = qt;
  e.wordcount =
      static_cast<int32_t>(static_cast<uint32_t>(e.wordcount) + static_cast<uint32_t>(r.words));
  return true;
}

}  // namespace zan
