// Translator macros: reserved words replaced by a value of the moment.
#include "translator/engine/macros.h"

#include <cstdio>
#include <cstring>

#include "translator/braille/numbers.h"
#include "translator/engine/brailleline.h"
#include "translator/engine/charclass.h"
#include "zanmark_version.h"

namespace zan {
namespace {

// Indexed by month number from 1; the empty entry 0 stands in for a month out of range.
constexpr const char* months[13] = {"",    "jan", "feb", "mar", "apr", "may", "jun",
                                    "jul", "aug", "sep", "oct", "nov", "dec"};

using zanmark::kVersion;

// Formats one piece, turns its digits into braille digits and writes it.
template <typename... Args>
void brlpiece(EngineContext& e, const char* format, Args... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, args...);
  // Every digit in the piece is converted, so a cell that is itself written as a digit must go out
  // separately through outchr.
  strtobrlnum(buf);
  outword(e, buf);
}

}  // namespace

// Returns 1 once the value is written, or 0 with nothing written when the word is no macro.
int16_t macrohandler(EngineContext& e, const char* word) {
  if (e.scan.qt == 0) return 0;  // inside a quotation a macro is a word
  char name[41];
  // Lowering lets CRNTTM match as well; letters past the fortieth are cut off.
  int n = 0;
  for (; n < 40 && word[n] != 0; ++n) name[n] = tolowerletter(word[n]);
  name[n] = 0;
  auto is = [&](const char* m) { return std::strcmp(name, m) == 0; };

  if (is("crnttm")) {
    const dosio::LocalTime t = e.macro.clock->local_now();
    brlpiece(e, "#%.2d", t.hour);
    // Written apart from the pieces, or it would become the digit cell c: 9:05 gives #ji, 3, je.
    outchr(e, '3');
    brlpiece(e, "%.2d", t.minute);
  } else if (is("crntdtc")) {
    const dosio::LocalTime t = e.macro.clock->local_now();
    const char* month = t.month >= 1 && t.month <= 12 ? months[t.month] : months[0];
    // The comma is the capital sign for the lower-case month name: 5 March gives ",mar #e".
    brlpiece(e, ",%s #%d", month, t.day);
    outchr(e, '1');
    brlpiece(e, " #%d", t.year);
  } else if (is("crntdtn")) {
    const dosio::LocalTime t = e.macro.clock->local_now();
    brlpiece(e, "#%.2d/%.2d/%d", t.month, t.day, t.year);
  } else if (is("srclnn")) {
    brlpiece(e, "#%ld", static_cast<long>(e.macro.line));
  } else if (is("zanvrsn")) {
    // Bypasses brlpiece, so the version keeps its print digits, as do the file names below.
    outword(e, kVersion);
  } else if (is("zaninfile")) {
    outword(e, e.macro.input_file);
  } else if (is("zanoutfile")) {
    outword(e, e.macro.output_file);
  } else if (is("prntpgnum")) {
    brlpiece(e, "#%d", static_cast<int>(e.macro.print_page));
  } else if (is("zaninfsize")) {
    brlpiece(e, "#%ld", static_cast<long>(e.macro.fsize));
  } else {
    return 0;
  }
  return 1;
}

}  // namespace zan
