#include "translator/run/translation_run.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <strings.h>

#include "console/keys.h"
#include "translator/engine/exceptions.h"
#include "translator/format/pages.h"
#include "translator/format/unicodebraille.h"
#include "translator/run/brailleconvert.h"
#include "translator/run/cfgfile.h"
#include "translator/run/consoleio.h"
#include "translator/run/decoding.h"
#include "translator/run/lineloop.h"
#include "translator/run/locations.h"
#include "translator/run/switches.h"

namespace zan {
namespace {

// "con", the DOS device names and whatever the system takes as a device.
bool is_device_name(Zan& z, const std::string& name) { return z.plat.fs->is_device(name); }

// The system's error report: the name, ": " and the reason, on the error
// output, after what the screen already shows.
void report_error(Zan& z, const std::string& name, const std::string& reason) {
  z.con.flush();
  std::string line = dosio::reported_name(name) + ": " + reason + "\n";
  if (z.plat.error_capture) {
    *z.plat.error_capture += line;
  } else {
    z.con.error_report(line);
  }
}

void copyname(char* dst, const std::string& src) { std::snprintf(dst, 128, "%s", src.c_str()); }

// Holds what is written to the output before the output file is opened
// (a title translated with tilde commands may already write lines), and
// passes it and everything after it on once the file is there.  The file
// is opened only when the run is certain to go ahead, so that Escape at
// the title question leaves an existing output as it was.
class DeferredSink : public dosio::ByteSink {
 public:
  bool attach(std::unique_ptr<dosio::ByteSink> sink, std::string* err) {
    real_ = std::move(sink);
    if (held_.empty()) return true;
    bool ok = real_->write(held_.data(), held_.size(), err);
    held_.clear();
    return ok;
  }
  bool write(const char* buf, std::size_t n, std::string* err) override {
    if (real_) return real_->write(buf, n, err);
    held_.append(buf, n);
    return true;
  }
  bool sync(std::string* err) override { return real_ ? real_->sync(err) : true; }
  bool close(std::string* err) override { return real_ ? real_->close(err) : true; }
  void discard() override {
    if (real_) real_->discard();
  }
  int64_t length() const override {
    return real_ ? real_->length() : static_cast<int64_t>(held_.size());
  }

 private:
  std::string held_;
  std::unique_ptr<dosio::ByteSink> real_;
};

// A configuration read from the stream the text comes through would take
// the text away from the run (`zan con out.brl @con < book.txt`).  At a
// terminal the two follow each other as typed, each ended by Ctrl-D.
bool shares_input(Zan& z, const dosio::ByteSource& cfg) {
  const dosio::FileId id = cfg.id();
  if (id.kind == dosio::FileId::Kind::kCharDevice) return false;
  const std::string& inname = z.argv[1];
  if (cfg.borrowed() && dosio::is_console_name(inname)) return true;
  return id.kind == dosio::FileId::Kind::kFifo && id.same(z.plat.fs->identify(inname, false));
}

// Applies one configuration file.  False when it cannot be opened, with
// the reason in *err; *cancelled is set when Escape ended its reading.
// The "@" argument may name standard input or a device (/dev/stdin, a
// process substitution's /dev/fd/63): the user asked for it.  Any other
// name, and the "ZAN" variable, must lead to a file on disk, which never
// keeps the run waiting as a pipe or /dev/zero would.
bool loadcfg(Zan& z, const std::string& name, bool explicit_arg, std::string* err,
             bool* cancelled) {
  const bool device = explicit_arg && (dosio::is_console_name(name) || name.rfind("/dev/", 0) == 0);
  std::unique_ptr<dosio::ByteSource> src =
      device ? z.plat.fs->open_read(name, err) : z.plat.fs->open_regular(name, err);
  if (!src) return false;
  if (shares_input(z, *src)) {
    *err = "input file is configuration file";
    return false;
  }
  dosio::TextReader fp(std::move(src));
  if (cfgfilehandler(z, fp) == -1) *cancelled = true;
  return true;
}

// A default file that is there but is no file on disk is passed over,
// and the user is told why the run does without it.
std::function<void(const std::string&, const std::string&)> refused(Zan& z) {
  return
      [&z](const std::string& place, const std::string& reason) { report_error(z, place, reason); };
}

// The configuration file: an "@" argument, else the "ZAN" variable, else
// the first zan.cfg found beside the program, the user's or the system's.
// False when Escape at an "Unknown switch" wait cancelled the run.
bool findcfgfile(Zan& z) {
  bool cfgload = false;
  bool cancelled = false;
  std::string err;
  for (std::size_t i = 3; i < z.argv.size(); ++i) {
    if (z.argv[i].empty() || z.argv[i][0] != '@') continue;
    const std::string name = z.argv[i].substr(1);
    if (loadcfg(z, name, true, &err, &cancelled)) {
      cfgload = true;
    } else {
      report_error(z, name, err);
      z.con.cmessage("configuration file not loaded:\n");
    }
    break;  // further "@" arguments are never tried
  }
  if (cfgload) return !cancelled;
  if (z.plat.has_env_zan) {
    if (!loadcfg(z, z.plat.env_zan, false, &err, &cancelled)) {
      report_error(z, z.plat.env_zan, err);
      z.con.cmessage("\aError: environment configurationfile not loaded\n\n");
    }
    return !cancelled;
  }
  if (std::unique_ptr<dosio::ByteSource> src = open_first(z.plat, "zan.cfg", refused(z))) {
    dosio::TextReader fp(std::move(src));
    if (cfgfilehandler(z, fp) == -1) return false;
  }
  return true;
}

void loadexceptions(Zan& z) {
  std::unique_ptr<dosio::ByteSource> src = open_first(z.plat, "zan.xpt", refused(z));
  if (!src) return;
  dosio::TextReader fp(std::move(src));
  getxptwords(z.eng, fp);
}

// Whether the output name stands for something already there.  A file
// that exists but cannot be read (write-only, a directory) is there too:
// it must not be overwritten without the question.
bool output_exists(Zan& z) {
  std::string err;
  if (z.plat.fs->open_read(z.argv[2], &err)) return true;
  return err != std::strerror(ENOENT);
}

// Standard input or output may be the other file itself, whatever the
// names say (`zan con x.txt < x.txt`, `zan x.txt con >> x.txt`): the run
// would empty that file, or grow it until the disk is full.
bool same_open_file(Zan& z, const std::string& inname, const std::string& outname) {
  const dosio::FileId in = z.plat.fs->identify(inname, false);
  return in.regular() && in.same(z.plat.fs->identify(outname, true));
}

void clearline(Zan& z) {
  std::memset(z.eng.in.inbuf, 0, sizeof z.eng.in.inbuf);
  z.eng.out.outbuf[0] = '\0';
  z.eng.in.iptr = 0;
  z.eng.in.ibuflen = 0;
  z.eng.out.optr = 0;
}

// The title is translated as a line (its commands carried out) and kept in
// braille for the page heads.
void translatetitle(Zan& z) {
  // A braille file to be converted is copied as it is: no title.
  if (z.set.title[0] == '\0' || z.set.convert) return;
  z.lay.istitle = 1;
  InputLine& in = z.eng.in;
  const std::size_t n = std::strlen(z.set.title);
  std::memset(in.inbuf, 0, sizeof in.inbuf);
  std::memcpy(in.inbuf, z.set.title, n);
  decodetitle(z, static_cast<int>(n));
  in.iptr = 0;
  z.eng.out.optr = 0;
  translate(z);
  clearmarks(in);
  // The braille may be longer than the text; the title holds 127 cells.
  copyname(z.lay.title, z.eng.out.outbuf);
  clearline(z);
}

// The braille title must leave room for the page number.  Returns false
// when the user chose to abort rather than have it cut.
bool checktitlelength(Zan& z) {
  const int16_t reserve = z.lay.opt.pagenumbering ? 9 : 4;
  const uint16_t room = static_cast<uint16_t>(z.lay.opt.r_margin - reserve);
  if (!z.lay.istitle || static_cast<uint16_t>(std::strlen(z.lay.title)) <= room) return true;
  z.con.cmessage("\aError: title line too long: Press <esc> to abort,\n");
  z.con.cmessage("any other key to continue with truncated title line.  ");
  z.con.flush();
  if (z.con.readkey() == con::kKeyEscape) return false;
  z.lay.title[room] = '\0';
  return true;
}

}  // namespace

namespace {

void statistics(Zan& z, int64_t outlength) {
  con::Console& c = z.con;
  if (z.run.quiet) {
    if (z.set.beep == 1) c.bell();
    c.flush();
    return;
  }
  c.cputs("\n\nThank you for using this program\n\n");
  if (z.lay.opt.pagination && z.lay.opt.format)
    c.cprintf("%d pages generated\n", z.lay.pg.pages_written);
  c.cprintf("word count = %ld\n", static_cast<long>(z.eng.wordcount));
  c.cprintf("output file length is %ld\n", static_cast<long>(outlength));
  displaytime(z, z.run.starttime, z.run.endtime, z.run.lines_translated);
  c.flush();
}

// The arguments before anything is read: two file names, and not the same
// file twice.  kExitOk to go on.
int checkarguments(Zan& z) {
  con::Console& c = z.con;
  if (z.argv.size() < 3) {
    usage(z);
    return kExitUsage;
  }
  const std::string& inname = z.argv[1];
  const std::string& outname = z.argv[2];
  copyname(z.run.input_file, inname);
  copyname(z.run.output_file, outname);

  // Two spellings of one file would be emptied (or grown without end) by
  // its own translation; they count as the same name.
  const bool same = strcasecmp(inname.c_str(), outname.c_str()) == 0 ||
                    (z.plat.same_file && z.plat.same_file(inname, outname));
  if ((same && !dosio::is_console_name(inname)) || same_open_file(z, inname, outname)) {
    c.cmessage("error: input & output file name are identical.\n");
    c.cmessage("You must specify unique file names.\n");
    c.cmessage("\n\n          terminating...\n");
    c.flush();
    return kExitSameNames;
  }
  return kExitOk;
}

// The options from the configuration file and the switches, the user's
// exceptions, and whether the output is overwritten or appended to (a
// device is appended to unless a switch says otherwise; an existing file
// asks).  kExitOk to go on.
int configure(Zan& z) {
  // A device (the screen, a printer, a pipe) gets each line as its input
  // line is done: someone may be waiting for it.
  const bool device = is_device_name(z, z.argv[2]);
  z.run.device_output = device ? 1 : 0;
  // Escape at an "Unknown switch" wait of a configuration file cancels the
  // run before anything is opened; so does a signal at any of the waits
  // (the program then ends by it).
  if (!findcfgfile(z)) return kExitCancelled;
  if (z.argv.size() > 3) commandhandler(z);
  if (z.con.stop_requested()) return kExitCancelled;
  loadexceptions(z);
  applysettings(z);

  int16_t omode = z.set.omode;
  if (omode == -1 && device) omode = 1;
  if (omode == -1) {
    if (output_exists(z)) {
      omode = exstchk(z, z.run.output_file);
      if (omode == -1) return kExitCancelled;
    } else {
      omode = 0;
    }
  }
  z.run.append = omode;
  return kExitOk;
}

// The input, the output held back until the title is settled, then the
// output file itself.  kExitOk to go on.
int openfiles(Zan& z) {
  const std::string& inname = z.argv[1];
  const std::string& outname = z.argv[2];
  std::string err;
  std::unique_ptr<dosio::ByteSource> src = z.plat.fs->open_read(inname, &err);
  if (!src) {
    report_error(z, inname, err);
    return kExitInputOpen;
  }
  z.infile = std::make_unique<dosio::TextReader>(std::move(src));
  z.infile->set_keep_cr(z.set.nolinefeed != 0);
  setupdecoding(z, inname);

  auto deferred = std::make_unique<DeferredSink>();
  DeferredSink* pending_output = deferred.get();
  std::unique_ptr<dosio::ByteSink> form = std::move(deferred);
  if (z.set.brailleform == 1) form = std::make_unique<UnicodeBrailleSink>(std::move(form));
  // Write errors are caught up to the close; the braille is not made to
  // wait for the disk, which would cost more than the translation.
  z.lay.outfile =
      std::make_unique<dosio::TextWriter>(std::move(form), dosio::TextWriter::AtClose::kNoSync);

  const int64_t length = z.infile->length();
  z.run.fsize = static_cast<int32_t>(length > INT32_MAX ? INT32_MAX : length);
  z.eng.macro.fsize = z.run.fsize;
  z.run.fivepercent = z.run.fsize / 20;
  if (z.run.fivepercent == 0) z.run.fivepercent = 1;
  z.run.rptr = 0;
  // A long text meets words in nearly every page of the word cache.
  z.eng.wordcache.expect(length);

  translatetitle(z);
  if (!checktitlelength(z)) {
    z.infile.reset();
    z.lay.outfile.reset();
    return kExitCancelled;
  }

  // A braille file the user had is kept until the new one is whole: the
  // translation goes to a new file that takes its place at the end.  A
  // device, a pipe or "con" is written on, and "/a" appends, as ever.
  std::unique_ptr<dosio::ByteSink> sink =
      z.run.device_output || z.run.append == 1
          ? z.plat.fs->open_write(outname, z.run.append == 1, &err)
          : z.plat.fs->open_replacing(outname, &err);
  if (!sink || !pending_output->attach(std::move(sink), &err)) {
    report_error(z, outname, err);
    z.infile.reset();
    z.lay.outfile.reset();
    return kExitOutput;
  }
  return kExitOk;
}

// The last page filled, the output closed, and what went wrong reported;
// then the statistics.  Returns the run's exit status.
int endrun(Zan& z, int rcode) {
  con::Console& c = z.con;
  const std::string& inname = z.argv[1];
  const std::string& outname = z.argv[2];
  z.run.endtime = z.plat.clock->time_of_day_seconds();
  // A signal, a failed write or a failed read leave the translation
  // unfinished: the new braille is dropped (an old file stays as it was)
  // and nothing says the run is done.
  dosio::TextWriter& out = *z.lay.outfile;
  bool complete = !c.stop_requested() && !out.failed() && !z.infile->error();
  if (complete && !z.run.quiet) {
    c.gotoxy(50, 15);
    c.cputs("100% ");
  }
  if (complete && z.lay.opt.format && z.lay.opt.pagination) lastpage(z.lay);
  // The last page may wait for a key, where a signal may come too.
  const bool stopped = c.stop_requested();
  if (stopped) {
    complete = false;
    if (rcode == kExitOk) rcode = kExitEscape;  // ended as at Escape
  }

  const bool write_failed = out.failed();
  const bool written = complete && out.flush();
  const int64_t outlength = out.length();
  const bool closed = written && out.close();
  if (!closed) out.discard();
  // A write that failed on the way, or the last ones at the close: the
  // output's failure is reported whatever else went wrong.
  if (write_failed || (complete && !closed)) {
    std::string reason = out.error_text();
    report_error(z, outname, reason.empty() ? std::strerror(EIO) : reason);
    rcode = kExitOutput;
  }
  if (z.infile->error()) {
    // A read error ends the input early: the translation is incomplete.
    report_error(z, inname, z.infile->error_text());
    if (rcode == kExitOk) rcode = kExitInputOpen;
  }
  z.infile.reset();
  if (!closed) {
    c.flush();
    return rcode;
  }
  statistics(z, outlength);
  reportdecoding(z);
  return rcode;
}

}  // namespace

int zanmain(Zan& z) {
  z.con.set_break_handler([&z] { ctrlbrk_handler(z); });
  if (const int status = checkarguments(z); status != kExitOk) return status;
  if (const int status = configure(z); status != kExitOk) return status;
  if (const int status = openfiles(z); status != kExitOk) return status;

  if (!z.run.quiet) banner(z);
  z.run.starttime = z.plat.clock->time_of_day_seconds();
  z.run.lines_translated = 0;
  if (z.lay.opt.pagination) {
    sendlines(z.lay, z.lay.opt.t_margin);
    if (z.lay.opt.header) firstpage(z.lay);
  }
  if (z.set.convert) {
    convertbraille(z);
    return endrun(z, kExitOk);
  }
  return endrun(z, lineloop(z));
}

}  // namespace zan
