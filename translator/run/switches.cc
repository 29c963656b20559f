#include "translator/run/switches.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <strings.h>

namespace zan {
namespace {

enum class Kind { kPlain, kNumber };

// What a switch sets.  A number switch receives the number read after its
// fixed part; a plain switch receives 0.
using Apply = void (*)(Settings& s, int16_t n);

struct Switch {
  const char* text;  // the whole switch (plain) or its fixed part (number)
  Kind kind;
  Apply apply;
};

// The switch table, tried in this order.  "/title=" is handled before it.
constexpr Switch kSwitches[] = {
    {"/rpt=", Kind::kNumber, [](Settings& s, int16_t n) { s.repeat_value = n; s.philter = n > 0 ? 1 : 0; }},
    {"/ls=", Kind::kNumber, [](Settings& s, int16_t n) { s.linespacing = n; }},
    {"/ns", Kind::kPlain, [](Settings& s, int16_t) { s.nostrip = 1; }},
    {"/w", Kind::kPlain, [](Settings& s, int16_t) { s.pagewait = 1; }},
    {"/cnt", Kind::kPlain, [](Settings& s, int16_t) { s.pagewait = 0; }},
    {"/o", Kind::kPlain, [](Settings& s, int16_t) { s.omode = 0; }},
    {"/f", Kind::kPlain, [](Settings& s, int16_t) { s.format = 1; }},
    {"/1", Kind::kPlain, [](Settings& s, int16_t) { s.grade1 = 1; }},
    {"/a", Kind::kPlain, [](Settings& s, int16_t) { s.omode = 1; }},
    {"/q", Kind::kPlain, [](Settings& s, int16_t) { s.quiet = 1; }},
    {"/v", Kind::kPlain, [](Settings& s, int16_t) { s.quiet = 0; }},
    {"/s", Kind::kPlain, [](Settings& s, int16_t) { s.donottranslate = 1; }},
    {"/sc", Kind::kPlain, [](Settings& s, int16_t) { s.stripcnt = 1; }},
    {"/sf", Kind::kPlain, [](Settings& s, int16_t) { s.stripff = 1; }},
    {"/sg", Kind::kPlain, [](Settings& s, int16_t) { s.stripgraphics = 1; }},
    {"/u", Kind::kPlain, [](Settings& s, int16_t) { s.format = 0; }},
    {"/p", Kind::kPlain, [](Settings& s, int16_t) { s.pagination = 1; }},
    {"/np", Kind::kPlain, [](Settings& s, int16_t) { s.pagenumbering = 1; }},
    {"/ppn=f", Kind::kPlain, [](Settings& s, int16_t) { s.pp_flag = 2; }},
    {"/te", Kind::kPlain, [](Settings& s, int16_t) { s.cmds = 1; }},
    {"/tc", Kind::kPlain, [](Settings& s, int16_t) { s.t_columns = 1; }},
    {"/ppn=l", Kind::kPlain, [](Settings& s, int16_t) { s.pp_flag = 1; }},
    {"/nb", Kind::kPlain, [](Settings& s, int16_t) { s.brackets = 0; }},
    {"/tm", Kind::kPlain, [](Settings& s, int16_t) { s.macros = 1; }},
    {"/tp", Kind::kPlain, [](Settings& s, int16_t) { s.header = 1; }},
    {"/bs", Kind::kPlain, [](Settings& s, int16_t) { s.beep = 0; }},
    {"/ppl=", Kind::kNumber, [](Settings& s, int16_t n) { s.pp_length = n; }},
    {"/fn=", Kind::kNumber, [](Settings& s, int16_t n) { s.pagenumber = n; }},
    {"/pl=", Kind::kNumber, [](Settings& s, int16_t n) { s.pagelength = static_cast<uint16_t>(n); }},
    {"/lm=", Kind::kNumber, [](Settings& s, int16_t n) { s.l_margin = n; }},
    {"/mb=", Kind::kNumber, [](Settings& s, int16_t n) { s.maxblank = n; }},
    {"/ms=", Kind::kNumber, [](Settings& s, int16_t n) { s.maxspace = n; }},
    {"/rtn", Kind::kPlain, [](Settings& s, int16_t) { s.nolinefeed = 1; }},
    {"/tm=", Kind::kNumber, [](Settings& s, int16_t n) { s.t_margin = n; }},
    {"/rm=", Kind::kNumber, [](Settings& s, int16_t n) { s.r_margin = static_cast<int16_t>(n - 1); }},
    {"/ts=", Kind::kNumber, [](Settings& s, int16_t n) { s.tabsize = n; }},
    {"/tsz=", Kind::kNumber, [](Settings& s, int16_t n) { s.tabstops = n; }},
    {"/i", Kind::kPlain, [](Settings& s, int16_t) { s.indent = 1; }},
    {"/out", Kind::kPlain, [](Settings& s, int16_t) { s.outdent = 1; }},
    {"/is=", Kind::kNumber, [](Settings& s, int16_t n) { s.indentsize = n; }},
};

constexpr char kTitleSwitch[] = "/title=";
constexpr std::size_t kTitleSwitchLen = sizeof kTitleSwitch - 1;

bool starts_with_title(const char* str) {
  return strncasecmp(str, kTitleSwitch, kTitleSwitchLen) == 0;
}

// Reads a decimal number as the C library's %d does on a 16-bit machine:
// blanks and tabs skipped, an optional sign, then digits up to the first
// non-digit; the value wraps to 16 bits.  False when no digit follows.
bool readnumber(const char* p, int16_t* out) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  uint16_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  *out = static_cast<int16_t>(value);
  return true;
}

}  // namespace

void processcmdstring(Zan& z, char* str) {
  if (str[0] == '\0' || str[0] == '@') return;
  if (starts_with_title(str)) {
    titlehandler(z, str);
    return;
  }
  for (char* p = str; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  for (const Switch& sw : kSwitches) {
    if (sw.kind == Kind::kPlain) {
      if (std::strcmp(str, sw.text) == 0) {
        sw.apply(z.set, 0);
        return;
      }
      continue;
    }
    std::size_t n = std::strlen(sw.text);
    int16_t number = 0;
    if (std::strncmp(str, sw.text, n) == 0 && readnumber(str + n, &number)) {
      sw.apply(z.set, number);
      return;
    }
  }
  z.con.cprintf("\aUnknown switch '%s'\n", str);
  z.con.cputs("press a key:  ");
  z.con.flush();
  z.con.readkey();
}

void titlehandler(Zan& z, const char* str) {
  const char* text = str + kTitleSwitchLen;
  // A title longer than the title buffer is cut to what it holds.
  std::size_t n = std::strlen(text);
  if (n > sizeof z.set.title - 1) n = sizeof z.set.title - 1;
  std::memcpy(z.set.title, text, n);
  z.set.title[n] = '\0';
  if (n > 0) z.set.istitle = 1;
}

void commandhandler(Zan& z) {
  const std::size_t argc = z.argv.size();
  for (std::size_t i = 3; i < argc; ++i) {
    const std::string& arg = z.argv[i];
    if (arg.size() == kTitleSwitchLen && starts_with_title(arg.c_str())) {
      // The title was typed as a separate word after "/title=".  With no
      // word after it there is nothing to join, and nothing is set.
      if (i + 1 >= argc) return;
      std::snprintf(z.temp, sizeof z.temp, "%s%s", kTitleSwitch, z.argv[i + 1].c_str());
      processcmdstring(z, z.temp);
      ++i;
      continue;
    }
    std::string word = arg;  // processcmdstring lowers it in place
    processcmdstring(z, word.data());
  }
}

}  // namespace zan
