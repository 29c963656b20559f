#include "translator/run/lineloop.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "console/keys.h"
#include "translator/engine/scanner.h"
#include "translator/format/outline.h"
#include "translator/format/pages.h"
#include "translator/run/consoleio.h"
#include "translator/run/decoding.h"
#include "translator/run/exitstatus.h"
#include "translator/run/linereader.h"
#include "translator/run/lookahead.h"
#include "translator/run/tilde.h"

namespace zan {

namespace {

// A form feed of the text.  With "/ppn=f" it may start a print page (the
// pending line ended and the indicator written) or be dropped ("/sf").
// Otherwise, in braille pages, it is never written into the braille, where
// it would eject the sheet in the middle of a page and put every later
// page and number on the wrong sheet: the text before it is laid out and
// its page filled to the end as "~f" fills it, so that the number and
// title line stands at the foot and the text after it starts the next
// sheet.  Without pages it is the sheet break it always was.
void formfeedstop(Zan& z) {
  EngineContext& e = z.eng;
  if (e.opt.pp_flag == 2 && formfeed(z.lay)) return;
  if (!e.opt.pageff) {
    keepformfeed(e);
    return;
  }
  if (e.out.outbuf[0] != '\0') sendbraille(z);
  e.out.optr = 0;
  endpending(z.lay);
  fillpage(z.lay);
}

// What the scanner stopped at, then the rest of the line: a line that
// holds a command or a form feed, which most lines do not.
[[gnu::noinline]] void translaterest(Zan& z, Stop why) {
  EngineContext& e = z.eng;
  for (; why != Stop::kEnd; why = resumeline(e)) {
    if (why == Stop::kTilde) {
      dotildeprocessing(z);
    } else {
      formfeedstop(z);
    }
    e.macro.print_page = z.lay.pg.pp_num;
  }
}

}  // namespace

void translate(Zan& z) {
  EngineContext& e = z.eng;
  e.macro.line = z.run.real_linecount;
  e.macro.print_page = z.lay.pg.pp_num;
  const Stop why = translateline(e);
  if (why != Stop::kEnd) translaterest(z, why);
}

void sendbraille(Zan& z) {
  sendline(z.lay, z.eng.out.outbuf, z.eng.out.optr, BrailleLine::kSize);
  z.eng.out.outbuf[0] = '\0';
}

namespace {

// One input line, now in z.eng.in: its leading commands, its braille (made
// ahead when a helper has it), its layout, and the print-page count.
void doline(Zan& z, std::unique_ptr<Lookahead>& ahead) {
  EngineContext& e = z.eng;
  startline(e.in);
  e.out.optr = 0;
  const int16_t len = e.in.ibuflen;
  // The counts are 32 bits wide; an input of more than 2 GB stops them at
  // their largest value rather than turning them negative.
  if (__builtin_add_overflow(z.run.rptr, len, &z.run.rptr)) z.run.rptr = INT32_MAX;
  z.lay.directive = 0;
  bool taken = false;
  if (ahead) {
    // A tilde command may change any setting, which the lines translated
    // ahead did not know: from here on every line is translated here.
    if (z.set.cmds && std::memchr(e.in.inbuf, '~', static_cast<std::size_t>(len)) != nullptr)
      ahead.reset();
    else
      taken = ahead->take(e);
  }
  if (z.set.cmds) {
    while (e.in.inbuf[e.in.iptr] == '~') {
      ++e.in.iptr;
      dotildeprocessing(z);
    }
  }
  if (!taken) translate(z);
  if (z.run.real_linecount < INT32_MAX) ++z.run.real_linecount;
  if (z.run.lines_translated < INT32_MAX) ++z.run.lines_translated;
  sendbraille(z);
  if (!z.run.quiet) showpercent(z);
  if (z.set.pp_flag == 1) {
    ++z.lay.pg.pp_count;
    if (z.lay.pg.pp_count == z.set.pp_length) {
      z.lay.pg.pp_count = 0;
      endprintpage(z.lay);
    }
  }
}

// Between lines: "p" pauses, Escape stops.  Every waiting key is looked
// at, so that a stray key typed before them cannot make them dead until
// something reads it; the other keys stay waiting, in their order, for the
// next question or page wait.  Mostly there is none, which the console
// can tell at once.
bool escapepressed(Zan& z) {
  if (z.con.keys_quiet()) return false;
  if (z.con.takewaiting([](uint16_t key) { return (key & 0xFF) == 'p'; })) douserpause(z);
  return z.con.takewaiting([](uint16_t key) { return key == con::kKeyEscape; });
}

}  // namespace

int lineloop(Zan& z) {
  std::unique_ptr<Lookahead> ahead = Lookahead::start(z, z.argv[1]);
  while (moreinput(z)) {
    if (escapepressed(z)) return kExitEscape;
    if (z.run.escape) return kExitTerminate;
    // A failed write (a full disk) will not mend itself: stop reading and
    // let the close report it.
    if (z.lay.outfile->failed()) break;
    readtextline(z);
    doline(z, ahead);
    if (z.run.device_output) z.lay.outfile->flush();
  }
  return kExitOk;
}

}  // namespace zan
