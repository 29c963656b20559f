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
#include "translator/engine/scanner.h"
#include "translator/format/outline.h"
#include "translator/format/pages.h"
#include "translator/format/tilde.h"
#include "translator/run/cfgfile.h"
#include "translator/format/unicodebraille.h"
#include "translator/run/brailleconvert.h"
#include "translator/run/consoleio.h"
#include "translator/run/decoding.h"
#include "translator/run/linereader.h"
#include "translator/run/locations.h"
#include "translator/run/lookahead.h"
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

void copyname(char* dst, const std::string& src) {
  std::snprintf(dst, 128, "%s", src.c_str());
}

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
// the reason in *err.
// The "@" argument may name standard input or a device (/dev/stdin, a
// process substitution's /dev/fd/63): the user asked for it.  Any other
// name, and the "ZAN" variable, must lead to a file on disk, which never
// keeps the run waiting as a pipe or /dev/zero would.
bool loadcfg(Zan& z, const std::string& name, bool explicit_arg, std::string* err) {
  const bool device = explicit_arg && (dosio::is_console_name(name) || name.rfind("/dev/", 0) == 0);
  std::unique_ptr<dosio::ByteSource> src =
      device ? z.plat.fs->open_read(name, err) : z.plat.fs->open_regular(name, err);
  if (!src) return false;
  if (shares_input(z, *src)) {
    *err = "input file is configuration file";
    return false;
  }
  dosio::TextReader fp(std::move(src));
  cfgfilehandler(z, fp);
  return true;
}

// A default file that is there but is no file on disk is passed over,
// and the user is told why the run does without it.
std::function<void(const std::string&, const std::string&)> refused(Zan& z) {
  return [&z](const std::string& place, const std::string& reason) { report_error(z, place, reason); };
}

// Step 8 of the start-up: an "@" argument, else the "ZAN" variable, else
// the first zan.cfg found beside the program, the user's or the system's.
void findcfgfile(Zan& z) {
  bool cfgload = false;
  std::string err;
  for (std::size_t i = 3; i < z.argv.size(); ++i) {
    if (z.argv[i].empty() || z.argv[i][0] != '@') continue;
    const std::string name = z.argv[i].substr(1);
    if (loadcfg(z, name, true, &err)) {
      cfgload = true;
    } else {
      report_error(z, name, err);
      z.con.cmessage("configuration file not loaded:\n");
    }
    break;  // further "@" arguments are never tried
  }
  if (cfgload) return;
  if (z.plat.has_env_zan) {
    if (!loadcfg(z, z.plat.env_zan, false, &err)) {
      report_error(z, z.plat.env_zan, err);
      z.con.cmessage("\aError: environment configurationfile not loaded\n\n");
    }
    return;
  }
  if (std::unique_ptr<dosio::ByteSource> src = open_first(z.plat, "zan.cfg", refused(z))) {
    dosio::TextReader fp(std::move(src));
    cfgfilehandler(z, fp);
  }
}

void loadexceptions(Zan& z) {
  std::unique_ptr<dosio::ByteSource> src = open_first(z.plat, "zan.xpt", refused(z));
  if (!src) return;
  dosio::TextReader fp(std::move(src));
  getxptwords(z, fp);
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
  std::memset(z.in.inbuf, 0, sizeof z.in.inbuf);
  z.out.outbuf[0] = '\0';
  z.in.iptr = 0;
  z.in.ibuflen = 0;
  z.out.optr = 0;
}

// Step 17: the title is translated as a line and kept in braille.
void translatetitle(Zan& z) {
  if (z.set.title[0] == '\0') return;
  z.set.istitle = 1;
  const std::size_t n = std::strlen(z.set.title);
  std::memset(z.in.inbuf, 0, sizeof z.in.inbuf);
  std::memcpy(z.in.inbuf, z.set.title, n);
  decodetitle(z, static_cast<int>(n));
  z.in.iptr = 0;
  z.out.optr = 0;
  translateline(z);
  clearmarks(z.in);
  // The braille may be longer than the text; the title holds 127 cells.
  copyname(z.set.title, z.out.outbuf);
  clearline(z);
}

// Step 18.  Returns false when the user chose to abort.
bool checktitlelength(Zan& z) {
  const int16_t reserve = z.set.pagenumbering ? 9 : 4;
  const uint16_t room = static_cast<uint16_t>(z.set.r_margin - reserve);
  if (!z.set.istitle || static_cast<uint16_t>(std::strlen(z.set.title)) <= room) return true;
  z.con.cmessage("\aError: title line too long: Press <esc> to abort,\n");
  z.con.cmessage("any other key to continue with truncated title line.  ");
  z.con.flush();
  if (z.con.readkey() == con::kKeyEscape) return false;
  z.set.title[room] = '\0';
  return true;
}

}  // namespace

namespace {

// Steps 4 to 12 of one pass of the loop, for the line now in inbuf.
void doline(Zan& z) {
  startline(z.in);
  z.out.optr = 0;
  const int16_t len = z.in.ibuflen;
  // The counts are 32 bits wide; an input of more than 2 GB stops them at
  // their largest value rather than turning them negative.
  z.run.rptr = z.run.rptr > INT32_MAX - len ? INT32_MAX : z.run.rptr + len;
  z.run.directive = 0;
  bool taken = false;
  if (z.ahead) {
    // A tilde command may change any setting, which the lines translated
    // ahead did not know: from here on every line is translated here.
    if (z.set.cmds && std::memchr(z.in.inbuf, '~', static_cast<std::size_t>(len)) != nullptr)
      z.ahead.reset();
    else
      taken = z.ahead->take(z);
  }
  if (z.set.cmds) {
    while (z.in.inbuf[z.in.iptr] == '~') {
      ++z.in.iptr;
      dotildeprocessing(z);
    }
  }
  if (!taken) translateline(z);
  if (z.run.real_linecount < INT32_MAX) ++z.run.real_linecount;
  if (z.run.lines_translated < INT32_MAX) ++z.run.lines_translated;
  sendline(z);
  if (!z.set.quiet) showpercent(z);
  if (z.set.pp_flag == 1) {
    ++z.pg.pp_count;
    if (z.pg.pp_count == z.set.pp_length) {
      if (z.out.midline) {
        z.out.midline = 0;
        newline(z);
        linesent(z);
      }
      z.pg.pp_count = 0;
      newprintpage(z);
    }
  }
}

// Step 1 of a pass: "p" pauses, Escape stops.  Every waiting key is looked
// at, so that a stray key typed before them cannot make them dead until
// something reads it; the other keys stay waiting, in their order, for the
// next question or page wait.
bool escapepressed(Zan& z) {
  if (z.con.takewaiting([](uint16_t key) { return (key & 0xFF) == 'p'; })) douserpause(z);
  return z.con.takewaiting([](uint16_t key) { return key == con::kKeyEscape; });
}

void statistics(Zan& z, int64_t outlength) {
  con::Console& c = z.con;
  if (z.set.quiet) {
    if (z.set.beep == 1) c.bell();
    c.flush();
    return;
  }
  c.cputs("\n\nThank you for using this program\n\n");
  if (z.set.pagination && z.set.format) c.cprintf("%d pages generated\n", z.pg.pages_written);
  c.cprintf("word count = %ld\n", static_cast<long>(z.run.wordcount));
  c.cprintf("output file length is %ld\n", static_cast<long>(outlength));
  displaytime(z, z.run.starttime, z.run.endtime, z.run.lines_translated);
  c.flush();
}

}  // namespace

int zanmain(Zan& z) {
  con::Console& c = z.con;
  const dosio::DosVersion ver = dosio::dos_version();
  if (ver.major < 3) {
    c.cputs("Zanmark\n");
    c.cputs("Sorry, this program requires dos 3.00 or higher to run.\n");
    c.cprintf("Your current dos version is %d.%d\n", ver.major, ver.minor);
    c.cputs("Terminating...\n\n");
    c.flush();
    return kExitDosVersion;
  }
  c.set_break_handler([&z] { ctrlbrk_handler(z); });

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
  // A device (the screen, a printer, a pipe) gets each line as its input
  // line is done: someone may be waiting for it.
  const bool device_output = is_device_name(z, outname);
  if (device_output) z.set.omode = 1;

  findcfgfile(z);
  if (z.argv.size() > 3) commandhandler(z);
  loadexceptions(z);

  if (z.set.omode == -1) {
    if (output_exists(z)) {
      z.set.omode = exstchk(z, z.run.output_file);
      if (z.set.omode == -1) return kExitCancelled;
    } else {
      z.set.omode = 0;
    }
  }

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
  z.outfile = std::make_unique<dosio::TextWriter>(std::move(form), dosio::TextWriter::AtClose::kNoSync);

  // A braille file to be converted is copied as it is: no pages, no title.
  if (z.set.convert) {
    z.set.pagination = 0;
    z.set.title[0] = '\0';
  }
  if (z.set.pagelength == 0) z.set.pagination = 0;
  if (z.set.pagination && z.set.pagenumbering) --z.set.pagelength;
  if (dosio::is_console_name(inname)) z.set.quiet = 1;
  const int64_t length = z.infile->length();
  z.run.fsize = static_cast<int32_t>(length > INT32_MAX ? INT32_MAX : length);
  z.run.fivepercent = z.run.fsize / 20;
  if (z.run.fivepercent == 0) z.run.fivepercent = 1;
  z.run.rptr = 0;

  translatetitle(z);
  if (!checktitlelength(z)) {
    z.infile.reset();
    z.outfile.reset();
    return kExitCancelled;
  }

  std::unique_ptr<dosio::ByteSink> sink = z.plat.fs->open_write(outname, z.set.omode == 1, &err);
  if (!sink || !pending_output->attach(std::move(sink), &err)) {
    report_error(z, outname, err);
    z.infile.reset();
    z.outfile.reset();
    return kExitOutput;
  }

  if (!z.set.quiet) banner(z);
  z.run.starttime = z.plat.clock->time_of_day_seconds();
  z.run.lines_translated = 0;
  if (z.set.pagination) {
    sendlines(z, z.set.t_margin);
    if (z.set.header) firstpage(z);
  }

  int rcode = kExitOk;
  z.ahead = z.set.convert ? nullptr : Lookahead::start(z, inname);
  if (z.set.convert) convertbraille(z);
  while (!z.set.convert && moreinput(z)) {
    if (escapepressed(z)) {
      rcode = kExitEscape;
      break;
    }
    if (z.run.escape) {
      rcode = kExitTerminate;
      break;
    }
    // A failed write (a full disk) will not mend itself: stop reading and
    // let the close below report it.
    if (z.outfile->failed()) break;
    readtextline(z);
    doline(z);
    if (device_output) z.outfile->flush();
  }

  z.ahead.reset();
  z.run.endtime = z.plat.clock->time_of_day_seconds();
  if (!z.set.quiet) {
    c.gotoxy(50, 15);
    c.cputs("100% ");
  }
  if (z.set.format && z.set.pagination) lastpage(z);

  const bool written = z.outfile->flush();
  const int64_t outlength = z.outfile->length();
  const bool closed = z.outfile->close();
  if (!written || !closed) {
    std::string reason = z.outfile->error_text();
    report_error(z, outname, reason.empty() ? std::strerror(EIO) : reason);
    rcode = kExitOutput;
  }
  if (z.infile->error()) {
    // A read error ends the input early: the translation is incomplete.
    report_error(z, inname, z.infile->error_text());
    if (rcode == kExitOk) rcode = kExitInputOpen;
  }
  z.infile.reset();
  statistics(z, outlength);
  reportdecoding(z);
  return rcode;
}

}  // namespace zan
