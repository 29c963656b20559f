#include "translator/run/lookahead.h"

#include <climits>
#include <cstring>
#include <system_error>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "translator/engine/scanner.h"
#include "translator/run/decoding.h"
#include "translator/run/linereader.h"

namespace zan {

void LookaheadStop::operator()(Lookahead* ahead) const { delete ahead; }

namespace {

bool same_flags(const ScanFlags& a, const ScanFlags& b) {
  return a.qt == b.qt && a.apost == b.apost && a.pointflag == b.pointflag &&
         a.lettersign == b.lettersign && a.joinedword == b.joinedword;
}

}  // namespace

int Lookahead::processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

namespace {

// A line the scanner translates by itself, without the page layout or the
// settings being touched, so that a helper may make it.
bool scanner_only(const Zan& z) {
  const auto n = static_cast<std::size_t>(z.in.ibuflen);
  if (std::memchr(z.in.inbuf, '\f', n) != nullptr) return false;
  if (z.set.cmds && std::memchr(z.in.inbuf, '~', n) != nullptr) return false;
  // The accent marks stand beside the line, where the run's comparison of
  // the lines does not look.
  if (z.in.accents != 0) return false;
  return true;
}

void relax(int spins) {
  if (spins < 2000) {
#if defined(__SSE2__)
    _mm_pause();
#endif
  } else {
    std::this_thread::yield();
  }
}

}  // namespace

std::unique_ptr<Lookahead, LookaheadStop> Lookahead::start(Zan& z, const std::string& inname) {
  std::unique_ptr<Lookahead, LookaheadStop> none;
  if (z.set.macros || !z.infile) return none;
  // Standard input is one stream, not a file each helper could open and
  // read from its start: a file redirected into it has a length, yet a
  // helper reading it would take the run's own lines away.
  if (dosio::is_console_name(inname)) return none;
  // A pipe, a device or the keyboard has no length, and is never read twice.
  const int64_t length = z.infile->length();
  if (length <= 0 || length < z.plat.lookahead_min_length) return none;
  // Only a file that each helper opens by name for itself, with a position
  // of its own, is read twice.  Standard input, under any of its names
  // ("con", /dev/stdin, /proc/self/fd/0), is one stream: every byte a
  // helper read of it would be lost to the run.
  const dosio::FileId id = z.infile->id();
  if (z.infile->borrowed() || !id.regular() || id.same(z.plat.fs->identify("con", false)))
    return none;
  int workers = z.plat.lookahead_workers;
  if (workers > processors() - 1) workers = processors() - 1;
  if (workers < 1) return none;

  std::unique_ptr<Lookahead, LookaheadStop> ahead(new Lookahead);
  Lookahead& a = *ahead;
  a.workers_ = workers;
  // One slot more than helpers: each helper may finish a chunk while the
  // run takes the one before.
  a.slots_ = workers + 1;
  a.slot_.reset(new Slot[static_cast<std::size_t>(a.slots_)]);
  for (int s = 0; s < a.slots_; ++s) a.slot_[s].free_for.store(s, std::memory_order_relaxed);
  a.italix_ = z.run.italix;
  a.underline_ = z.run.underline;
  Platform p = z.plat;
  p.console = &a.console_;
  for (int i = 0; i < workers; ++i) {
    // Each helper reads the file for itself, from its start.
    std::string err;
    std::unique_ptr<dosio::ByteSource> src = z.plat.fs->open_read(inname, &err);
    // The name may lead elsewhere by now, or to the run's own stream.
    if (!src || src->borrowed() || !src->id().same(id)) return none;
    auto w = std::make_unique<Worker>(p);
    w->z.set = z.set;
    w->z.run = z.run;
    w->z.eng.scan = z.eng.scan;
    w->z.eng.borrowed = &z.eng.xpt();
    w->z.eng.wordcache.resize(kCacheSetBits);
    w->z.infile = std::make_unique<dosio::TextReader>(std::move(src), kReadBytes);
    w->z.infile->set_keep_cr(z.set.nolinefeed != 0);
    w->z.decoder.setcoding(z.decoder.coding());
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
  return ahead;
}

Lookahead::~Lookahead() { stop(); }

void Lookahead::stop() {
  stop_.store(true, std::memory_order_release);
  for (int s = 0; s < slots_; ++s) {
    slot_[s].free_for.store(INT64_MAX, std::memory_order_release);
    slot_[s].free_for.notify_all();
  }
  for (auto& w : worker_)
    if (w->thread.joinable()) w->thread.join();
}

// Helper `index` translates chunks index, index + workers, ... of the
// file, reading (and passing over) the lines of the others.
void Lookahead::work(int index) {
  Worker& me = *worker_[static_cast<std::size_t>(index)];
  Zan& z = me.z;
  const ScanFlags start = z.eng.scan;
  int64_t line = 0;  // lines read so far, as the run counts them
  for (int64_t chunk = index; !stop_.load(std::memory_order_acquire); chunk += workers_) {
    while (line < chunk * kChunkLines && !z.infile->eof() && !stop_.load(std::memory_order_relaxed)) {
      readtextline(z);
      ++line;
    }
    if (line < chunk * kChunkLines || z.infile->eof()) break;
    Slot& slot = slot_[chunk % slots_];
    for (int64_t f; (f = slot.free_for.load(std::memory_order_acquire)) < chunk;) slot.free_for.wait(f);
    if (stop_.load(std::memory_order_acquire)) break;
    // Every chunk starts from the flags the run started with: the usual
    // state between lines, right unless a quotation is left open.
    z.eng.scan = start;
    fill(me, slot, chunk);
    line += slot.ready.load(std::memory_order_relaxed);
  }
  me.ended.store(true, std::memory_order_release);
}

// Reads and translates the lines of one chunk into its slot, publishing
// each as it is made.
void Lookahead::fill(Worker& w, Slot& slot, int64_t chunk) {
  Zan& z = w.z;
  slot.ready.store(0, std::memory_order_relaxed);
  slot.closed.store(false, std::memory_order_relaxed);
  slot.chunk.store(chunk, std::memory_order_release);
  std::size_t used = 0;
  // Translates the line from the flags `from` into variant v of r; false
  // when the braille does not fit in the slot.
  auto make = [&](LineResult& r, Variant& v, const ScanFlags& from) {
    z.in.iptr = 0;
    z.out.optr = 0;
    z.out.outbuf[0] = '\0';
    z.eng.scan = from;
    z.run.wordcount = 0;
    translateline(z);
    const auto out = static_cast<std::size_t>(z.out.optr);
    if (used + out > sizeof slot.bytes) return false;
    v.before = from;
    v.after = z.eng.scan;
    v.out_off = static_cast<uint32_t>(used);
    v.out_len = z.out.optr;
    std::memcpy(slot.bytes + used, z.out.outbuf, out);
    used += out;
    r.iptr = z.in.iptr;
    r.words = z.run.wordcount;
    return true;
  };
  for (int i = 0; i < kChunkLines; ++i) {
    if (z.infile->eof() || stop_.load(std::memory_order_relaxed)) break;
    readtextline(z);
    startline(z.in);
    LineResult& r = slot.lines[i];
    r.variants = 0;
    const auto len = static_cast<std::size_t>(z.in.ibuflen);
    if (scanner_only(z) && used + len <= sizeof slot.bytes) {
      r.in_off = static_cast<uint32_t>(used);
      r.in_len = z.in.ibuflen;
      std::memcpy(slot.bytes + used, z.in.inbuf, len);
      used += len;
      r.quotes = std::memchr(z.in.inbuf, '"', len) != nullptr;
      const ScanFlags from = z.eng.scan;
      if (make(r, r.v[0], from)) {
        r.variants = 1;
        const ScanFlags next = z.eng.scan;
        if (r.quotes) {
          ScanFlags other = from;
          other.qt = from.qt ? 0 : 1;
          if (make(r, r.v[1], other)) r.variants = 2;
        }
        z.eng.scan = next;  // the helper goes on from its own reading
      }
    }
    slot.ready.store(i + 1, std::memory_order_release);
  }
  slot.closed.store(true, std::memory_order_release);
}

bool Lookahead::take(Zan& z) {
  const int64_t line = line_++;
  const int64_t chunk = line / kChunkLines;
  const int i = static_cast<int>(line % kChunkLines);
  if (i == 0 && chunk > 0) {
    // The run is done with the chunk before: its slot may take a new one.
    Slot& old = slot_[(chunk - 1) % slots_];
    old.free_for.store(chunk - 1 + slots_, std::memory_order_release);
    old.free_for.notify_all();
  }
  Slot& slot = slot_[chunk % slots_];
  const Worker& w = *worker_[static_cast<std::size_t>(chunk % workers_)];
  // Wait for the helper: it is ahead as a rule, and waiting costs less than
  // translating the line twice.  It ends only at the end of its input.
  for (int spins = 0;; ++spins) {
    const bool ended = w.ended.load(std::memory_order_acquire);
    if (slot.chunk.load(std::memory_order_acquire) == chunk) {
      const bool closed = slot.closed.load(std::memory_order_acquire);
      if (slot.ready.load(std::memory_order_acquire) > i) break;
      if (closed) {
        ++refused_;
        return false;
      }
    } else if (ended) {
      ++refused_;
      return false;
    }
    relax(spins);
  }
  const LineResult& r = slot.lines[i];
  const ScanFlags& now = z.eng.scan;
  const Variant* v = nullptr;
  if (r.variants > 0 && r.in_len == z.in.ibuflen && z.run.italix == italix_ && z.run.underline == underline_ &&
      std::memcmp(slot.bytes + r.in_off, z.in.inbuf, static_cast<std::size_t>(r.in_len)) == 0) {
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
  if (v == nullptr) {
    ++refused_;
    return false;
  }
  const int16_t qt = now.qt;
  std::memcpy(z.out.outbuf, slot.bytes + v->out_off, static_cast<std::size_t>(v->out_len));
  z.out.outbuf[v->out_len] = '\0';
  z.out.optr = v->out_len;
  z.in.iptr = r.iptr;
  z.eng.scan = v->after;
  if (!r.quotes) z.eng.scan.qt = qt;
  z.run.wordcount = static_cast<int32_t>(static_cast<uint32_t>(z.run.wordcount) + static_cast<uint32_t>(r.words));
  ++taken_;
  return true;
}

}  // namespace zan
