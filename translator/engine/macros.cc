// Translator macros: reserved words replaced by a value of the moment.
#include "translator/engine/macros.h"

#include <cstdio>
#include <cstring>

#include "translator/engine/charclass.h"
#include "translator/format/outline.h"
#include "translator/format/pages.h"
#include "zanmark_version.h"

namespace zan {
namespace {

constexpr const char* months[13] = {"",    "jan", "feb", "mar", "apr", "may", "jun",
                                    "jul", "aug", "sep", "oct", "nov", "dec"};

using zanmark::kVersion;

// Formats one piece, turns its digits into braille digits and writes it.
template <typename... Args>
void brlpiece(Zan& z, const char* format, Args... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, args...);
  strtobrlnum(buf);
  outword(z, buf);
}

}  // namespace

int16_t macrohandler(Zan& z, const char* word) {
  if (z.eng.scan.qt == 0) return 0;  // inside a quotation a macro is a word
  char name[41];
  int n = 0;
  for (; n < 40 && word[n] != 0; ++n) name[n] = tolowerletter(word[n]);
  name[n] = 0;
  auto is = [&](const char* m) { return std::strcmp(name, m) == 0; };

  if (is("crnttm")) {
    const dosio::LocalTime t = z.plat.clock->local_now();
    brlpiece(z, "#%.2d", t.hour);
    outchr(z, '3');
    brlpiece(z, "%.2d", t.minute);
  } else if (is("crntdtc")) {
    const dosio::LocalTime t = z.plat.clock->local_now();
    const char* month = t.month >= 1 && t.month <= 12 ? months[t.month] : months[0];
    brlpiece(z, ",%s #%d", month, t.day);
    outchr(z, '1');
    brlpiece(z, " #%d", t.year);
  } else if (is("crntdtn")) {
    const dosio::LocalTime t = z.plat.clock->local_now();
    brlpiece(z, "#%.2d/%.2d/%d", t.month, t.day, t.year);
  } else if (is("srclnn")) {
    brlpiece(z, "#%ld", static_cast<long>(z.run.real_linecount));
  } else if (is("zanvrsn")) {
    outword(z, kVersion);
  } else if (is("zaninfile")) {
    outword(z, z.run.input_file);
  } else if (is("zanoutfile")) {
    outword(z, z.run.output_file);
  } else if (is("prntpgnum")) {
    brlpiece(z, "#%d", static_cast<int>(z.pg.pp_num));
  } else if (is("zaninfsize")) {
    brlpiece(z, "#%ld", static_cast<long>(z.run.fsize));
  } else {
    return 0;
  }
  return 1;
}

}  // namespace zan
