// A whole zan run in the process, on the memory console and memory files:
// random switches, configuration file, exceptions file, keys (questions,
// pauses, Escape, Ctrl-C) and input text, with read and write failures
// injected now and then.
//
// The shell's part too: standard input may be a file on the disk, the
// input and the output one file under two names, and a signal may come at
// any key wait.
//
// Input: one byte of run choices, one byte for where a failure strikes
// (its upper bits choose the shell's part), then zero-ended sections: the switch words (one per
// line), the configuration file, the exceptions file, the keys; the rest is the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <strings.h>

#include "fuzz/fuzz_input.h"
#include "testing/fixed_clock.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"
#include "translator/run/translation_run.h"
#include "translator/run/zan.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

// Notes whether a read or a write failed on its way to the memory files.
struct Witness {
  bool read_failed = false;
  bool write_failed = false;
};

class WatchedSource : public dosio::ByteSource {
 public:
  WatchedSource(std::unique_ptr<dosio::ByteSource> s, Witness* w) : s_(std::move(s)), w_(w) {}
  std::ptrdiff_t read(char* buf, std::size_t n, std::string* err) override {
    std::ptrdiff_t got = s_->read(buf, n, err);
    if (got < 0) w_->read_failed = true;
    return got;
  }
  int64_t length() const override { return s_->length(); }
  dosio::FileId id() const override { return s_->id(); }
  bool borrowed() const override { return s_->borrowed(); }

 private:
  std::unique_ptr<dosio::ByteSource> s_;
  Witness* w_;
};

class WatchedSink : public dosio::ByteSink {
 public:
  WatchedSink(std::unique_ptr<dosio::ByteSink> s, Witness* w) : s_(std::move(s)), w_(w) {}
  bool write(const char* buf, std::size_t n, std::string* err) override {
    bool ok = s_->write(buf, n, err);
    if (!ok) w_->write_failed = true;
    return ok;
  }
  bool sync(std::string* err) override { return s_->sync(err); }
  bool close(std::string* err) override { return s_->close(err); }
  void discard() override { s_->discard(); }
  int64_t length() const override { return s_->length(); }

 private:
  std::unique_ptr<dosio::ByteSink> s_;
  Witness* w_;
};

// Memory files whose text input and braille output are watched.
class WatchedFs : public dosio::MemoryFileSystem {
 public:
  Witness input, output;
  std::string inname, outname;
  bool watch_input = true;  // false when the configuration file is the input too
  std::unique_ptr<dosio::ByteSource> open_read(const std::string& name, std::string* err) override {
    auto s = MemoryFileSystem::open_read(name, err);
    if (!s || name != inname || !watch_input) return s;
    return std::make_unique<WatchedSource>(std::move(s), &input);
  }
  std::unique_ptr<dosio::ByteSink> open_write(const std::string& name, bool append,
                                              std::string* err) override {
    auto s = MemoryFileSystem::open_write(name, append, err);
    if (!s || name != outname) return s;
    return std::make_unique<WatchedSink>(std::move(s), &output);
  }
  std::unique_ptr<dosio::ByteSink> open_replacing(const std::string& name,
                                                  std::string* err) override {
    auto s = MemoryFileSystem::open_replacing(name, err);
    if (!s || name != outname) return s;
    return std::make_unique<WatchedSink>(std::move(s), &output);
  }
};

// What a run left behind, for comparing two runs of the same input.
struct Outcome {
  int status = 0;
  bool disk_full = false;  // the braille filled the memory disk
  std::string files, screen, errout;
};

// The shell's part of a run, from the upper bits of the strike byte.
struct Shell {
  bool stdin_file = false;  // "con" reads a file on the disk
  bool one_file = false;    // the output is the input under another name
  int stop_at_wait = -1;    // a signal at this key wait
};

Outcome run(uint8_t choices, int64_t strike, const Shell& sh, const std::string& words,
            const std::string& cfg, const std::string& xpt, const std::string& keys,
            const std::string& text, int workers) {
  auto console = std::make_unique<con::MemoryConsole>();
  auto fs = std::make_unique<WatchedFs>();
  dosio::FixedClock clock;
  zanfuzz::queue_keys(keys, *console);

  fs->inname = (choices & 1) ? "con" : "in.txt";
  fs->outname = (choices & 2) ? "con" : (choices & 4) ? "prn" : "out.brl";
  if (fs->inname == "con" && sh.stdin_file) {
    fs->files["stdin.txt"] = text;
    fs->stdin_file = "stdin.txt";
  } else if (fs->inname == "con") {
    fs->stdin_bytes = text;
  } else if (!(choices & 8)) {
    fs->files["in.txt"] = text;  // else: missing
  }
  if (choices & 16) fs->files["out.brl"] = "old braille\r\n";  // the question
  // The text's file, when there is one, as the output under another name.
  const std::string textfile = fs->inname == "con" ? fs->stdin_file : std::string("in.txt");
  const bool one_file = sh.one_file && fs->files.count(textfile) > 0;
  if (one_file) {
    if (fs->outname == "con")
      fs->stdout_file = textfile;
    else if (fs->outname == "out.brl")
      fs->links["out.brl"] = textfile;
  }
  const bool same_file = one_file && fs->outname != "prn";
  console->stop_at_wait = sh.stop_at_wait;
  fs->files["/prog/zan.cfg"] = cfg;
  fs->files["my.cfg"] = cfg;
  if (!xpt.empty()) fs->files["/prog/zan.xpt"] = xpt;
  if (choices & 32) fs->fail_read_after[fs->inname] = strike;
  // Options are not range-checked, so margins and page sizes of 32767 make
  // big output on purpose; the memory "disk" is full at 1 MB so that such
  // runs stay within the fuzzer's memory (and check the full-disk path).
  fs->fail_write_after[fs->outname] = (choices & 64) ? strike : 1 << 20;

  zan::Platform p;
  p.console = console.get();
  p.fs = fs.get();
  p.clock = &clock;
  p.progdir = "/prog/";
  p.progpath = "/prog/zan";
  std::string errout;
  p.error_capture = &errout;
  if (choices & 128) {
    p.has_env_zan = true;
    p.env_zan = (strike & 1) ? "my.cfg" : "missing.cfg";
  }
  // Helpers translating ahead, for any input file however short.
  p.lookahead_workers = workers;
  p.lookahead_min_length = 0;

  auto z = std::make_unique<zan::Zan>(p);
  z->argv = {"zan", fs->inname, fs->outname};
  if (!words.empty()) {
    for (const std::string& w : zanfuzz::lines_of(words)) {
      z->argv.push_back(w);
      // "@con" reads the configuration from the text's own source, whose
      // failure is then the configuration's, not the text's.
      if (strcasecmp(w.c_str(), ("@" + fs->inname).c_str()) == 0) fs->watch_input = false;
    }
  }
  // Now and then fewer than two names: the usage pages.
  if ((choices & 0x18) == 0x18 && (strike & 2)) z->argv.resize(strike & 4 ? 2 : 1);

  const int status = zan::zanmain(*z);
  if (same_file && z->argv.size() >= 3) {
    check(status == 3, "one file as input and output not refused");
    check(fs->files[textfile] == text, "the text's file changed");
  }
  if (console->stopped) {
    check(console->transcript.find("Thank you for using this program") == std::string::npos,
          "a run stopped by a signal claims it finished");
    if ((choices & 16) && fs->outname == "out.brl" && z->run.append != 1 && !same_file)
      check(fs->files["out.brl"] == "old braille\r\n", "a stopped run replaced the braille file");
  }
  switch (status) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10: break;
    default: check(false, "unknown exit status");
  }
  // A failed write is never a success, and a failed read ends the run with
  // status 5 unless it was stopped or cancelled on purpose first.
  if (fs->output.write_failed) check(status == 6, "write failure not reported with status 6");
  // Escape at the title question (9) may come after the input's first
  // bytes were read to find its coding.
  if (fs->input.read_failed)
    check(status == 5 || status == 6 || status == 7 || status == 9 || status == 10,
          "read failure not reported");
  if (status == 6 || status == 5) check(!errout.empty(), "no error report");
  check(console->wherex() >= 1 && console->wherex() <= 80 && console->wherey() >= 1 &&
            console->wherey() <= 25,
        "cursor off the screen");
  Outcome o;
  o.status = status;
  o.disk_full = fs->output.write_failed;
  for (const auto& [name, bytes] : fs->files) o.files += name + "\n" + bytes + "\n";
  for (const auto& [name, bytes] : fs->devices) o.files += name + "\n" + bytes + "\n";
  o.files += fs->stdout_bytes;
  o.screen = console->transcript;
  o.errout = errout;
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zanfuzz::Input in(data, size);
  const uint8_t choices = in.byte();
  const uint8_t raw = in.byte();
  const int64_t strike = raw * 37;
  Shell sh;
  sh.stdin_file = (raw & 8) != 0;
  sh.one_file = (raw & 16) != 0;
  if (raw & 32) sh.stop_at_wait = raw >> 6;
  const std::string words = in.section();
  const std::string cfg = in.section();
  const std::string xpt = in.section();
  const std::string keys = in.section();
  const std::string text = in.rest();

  const Outcome alone = run(choices, strike, sh, words, cfg, xpt, keys, text, 0);
  // An input file may be translated ahead by helpers: the same run with
  // them must leave the very same bytes and screen.  Runs that fill the
  // memory disk (switches that make megabytes on purpose) are not run
  // twice: they are the slow ones.
  // Standard input from a file must be read by the run alone, helpers or
  // not.
  const bool text_file = (choices & 1) ? sh.stdin_file : !(choices & 8);
  if (text_file && !alone.disk_full) {
    const Outcome helped =
        run(choices, strike, sh, words, cfg, xpt, keys, text, 1 + static_cast<int>(strike % 3));
    check(helped.status == alone.status, "status differs with lines translated ahead");
    check(helped.files == alone.files, "files differ with lines translated ahead");
    check(helped.screen == alone.screen, "screen differs with lines translated ahead");
    check(helped.errout == alone.errout, "error report differs with lines translated ahead");
  }
  return 0;
}
