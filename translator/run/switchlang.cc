/*
 * Turns switch strings into settings and settings back into configuration lines, with kSwitches
 * driving both directions. Reading takes two steps: findswitch yields a table entry and a number,
 * then applyswitch stores the result through the entry's set. Writing goes back through get. The
 * title has neither accessor, so every path handles its kind apart.
 */
#include "translator/run/switchlang.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include <strings.h>

namespace zan {
namespace {

// The last of zancfg's places.
constexpr int lastplace() {
  int last = 0;
  for (const Switch& sw : kSwitches)
    if (sw.saved_at > last) last = sw.saved_at;
  return last;
}
constexpr int kLastPlace = lastplace();

const Switch* numberswitch(const char* text) {
  for (const Switch& sw : kSwitches)
    if (sw.kind == SwitchKind::kNumber && std::strcmp(sw.text, text) == 0) return &sw;
  return nullptr;
}

void putline(dosio::TextWriter& fp, const char* text) {
  fp.puts(text);
  fp.putc('\n');
}

void puttitle(dosio::TextWriter& fp, const char* title) {
  // The title must stay one line of the file: a line break or a Ctrl-Z
  // typed into it would cut it and leave a stray line the translator
  // stops at, so those are written as blanks.
  char line[kTitleSwitchLen + sizeof(Settings::title)];
  std::snprintf(line, sizeof line, "%s%s", kTitleSwitch, title);
  for (char* p = line; *p; ++p)
    if (*p == '\n' || *p == '\r' || *p == 26) *p = ' ';
  putline(fp, line);
}

}  // namespace

bool readnumber(const char* p, int16_t* out) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  uint16_t value = 0;
  // Wraps at each digit: for "70000", 7000 * 10 is 70000, kept as 70000 - 65536 = 4464.
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  *out = static_cast<int16_t>(value);
  return true;
}

const Switch* findswitch(const char* lowered, int16_t* number) {
  for (const Switch& sw : kSwitches) {
    switch (sw.kind) {
      case SwitchKind::kPlain:
        if (std::strcmp(lowered, sw.text) == 0) {
          *number = 0;
          return &sw;
        }
        break;
      case SwitchKind::kNumber: {
        const std::size_t n = std::strlen(sw.text);
        // A prefix match alone is not enough: "/tm=x" has no digit, so the search goes on. Text
        // after the digits is ignored.
        if (std::strncmp(lowered, sw.text, n) == 0 && readnumber(lowered + n, number)) return &sw;
        break;
      }
      case SwitchKind::kTitle: break;
    }
  }
  return nullptr;
}

bool istitleswitch(const char* str) { return strncasecmp(str, kTitleSwitch, kTitleSwitchLen) == 0; }

void applyswitch(Settings& s, const Switch& sw, int16_t number) {
  // The title's set is a null pointer, so it must not reach the call below.
  if (sw.kind == SwitchKind::kTitle) return;
  sw.field.set(s, sw.kind == SwitchKind::kPlain ? sw.value : number);
}

int16_t switchnumber(const Settings& s, const char* text) {
  const Switch* sw = numberswitch(text);
  // An unknown text gives 0, the same as a setting that is 0.
  return sw ? sw->field.get(s) : 0;
}

void setswitchnumber(Settings& s, const char* text, int16_t n) {
  if (const Switch* sw = numberswitch(text)) sw->field.set(s, n);
}

void writeswitches(const Settings& s, dosio::TextWriter& fp) {
  for (int place = 1; place <= kLastPlace; ++place) {
    for (const Switch& sw : kSwitches) {
      if (sw.saved_at != place) continue;
      switch (sw.kind) {
        case SwitchKind::kPlain:
          if (sw.field.get(s) == sw.value) putline(fp, sw.text);
          // Switches sharing a setting exclude each other: with pp_flag 2 only "/ppn=f" is
          // written, with 1 only "/ppn=l".
          break;
        case SwitchKind::kNumber: {
          char line[32];
          // get restores the line's form: an r_margin of 30 is written as "/rm=31".
          std::snprintf(line, sizeof line, "%s%d", sw.text, sw.field.get(s));
          putline(fp, line);
          break;
        }
        case SwitchKind::kTitle:
          if (s.title[0]) puttitle(fp, s.title);
          break;
      }
    }
  }
}

}  // namespace zan
