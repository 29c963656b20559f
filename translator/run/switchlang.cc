#include "translator/run/switchlang.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include <strings.h>

namespace zan {
namespace {

// A setting stored as the number in its line, in the setting's own width.
template <auto M>
constexpr SwitchField field(const char* name) {
  return {
      name,
      [](Settings& s, int16_t n) { s.*M = static_cast<std::remove_cvref_t<decltype(s.*M)>>(n); },
      [](const Settings& s) { return static_cast<int16_t>(s.*M); }};
}

// The repeat filter is on exactly when the limit is above 0.
constexpr SwitchField kRepeat = {"repeat_value",
                                 [](Settings& s, int16_t n) {
                                   s.repeat_value = n;
                                   s.philter = n > 0 ? 1 : 0;
                                 },
                                 [](const Settings& s) { return s.repeat_value; }};

// The right margin is kept one less than its line says.
constexpr SwitchField kRightMargin = {
    "r_margin", [](Settings& s, int16_t n) { s.r_margin = static_cast<int16_t>(n - 1); },
    [](const Settings& s) { return static_cast<int16_t>(s.r_margin + 1); }};

constexpr SwitchField kNoField = {"title", nullptr, nullptr};

using K = SwitchKind;
using S = Settings;

// In the order they are tried.  The last column is zancfg's order of
// writing; zancfg reads exactly the switches it writes.
constexpr Switch kSwitches[] = {
    {"/rpt=", K::kNumber, kRepeat, 0, 34},
    {"/ls=", K::kNumber, field<&S::linespacing>("linespacing"), 0, 0},
    {"/ns", K::kPlain, field<&S::nostrip>("nostrip"), 1, 31},
    {"/w", K::kPlain, field<&S::pagewait>("pagewait"), 1, 32},
    {"/cnt", K::kPlain, field<&S::pagewait>("pagewait"), 0, 0},
    {"/o", K::kPlain, field<&S::omode>("omode"), 0, 3},
    {"/f", K::kPlain, field<&S::format>("format"), 1, 0},
    {"/1", K::kPlain, field<&S::grade1>("grade1"), 1, 1},
    {"/a", K::kPlain, field<&S::omode>("omode"), 1, 2},
    {"/q", K::kPlain, field<&S::quiet>("quiet"), 1, 17},
    {"/v", K::kPlain, field<&S::quiet>("quiet"), 0, 0},
    {"/s", K::kPlain, field<&S::donottranslate>("donottranslate"), 1, 23},
    {"/sc", K::kPlain, field<&S::stripcnt>("stripcnt"), 1, 20},
    {"/sf", K::kPlain, field<&S::stripff>("stripff"), 1, 18},
    {"/sg", K::kPlain, field<&S::stripgraphics>("stripgraphics"), 1, 22},
    {"/u", K::kPlain, field<&S::format>("format"), 0, 15},
    {"/p", K::kPlain, field<&S::pagination>("pagination"), 1, 4},
    {"/np", K::kPlain, field<&S::pagenumbering>("pagenumbering"), 1, 5},
    {"/ppn=f", K::kPlain, field<&S::pp_flag>("pp_flag"), 2, 27},
    {"/te", K::kPlain, field<&S::cmds>("cmds"), 1, 16},
    {"/tc", K::kPlain, field<&S::t_columns>("t_columns"), 1, 25},
    {"/ppn=l", K::kPlain, field<&S::pp_flag>("pp_flag"), 1, 28},
    {"/nb", K::kPlain, field<&S::brackets>("brackets"), 0, 24},
    {"/tm", K::kPlain, field<&S::macros>("macros"), 1, 21},
    {"/tp", K::kPlain, field<&S::header>("header"), 1, 10},
    {"/bs", K::kPlain, field<&S::beep>("beep"), 0, 19},
    {"/ppl=", K::kNumber, field<&S::pp_length>("pp_length"), 0, 33},
    {"/fn=", K::kNumber, field<&S::pagenumber>("pagenumber"), 0, 6},
    {"/pl=", K::kNumber, field<&S::pagelength>("pagelength"), 0, 9},
    {"/lm=", K::kNumber, field<&S::l_margin>("l_margin"), 0, 8},
    {"/mb=", K::kNumber, field<&S::maxblank>("maxblank"), 0, 14},
    {"/ms=", K::kNumber, field<&S::maxspace>("maxspace"), 0, 12},
    {"/rtn", K::kPlain, field<&S::nolinefeed>("nolinefeed"), 1, 0},
    {"/tm=", K::kNumber, field<&S::t_margin>("t_margin"), 0, 0},
    {"/rm=", K::kNumber, kRightMargin, 0, 7},
    {"/ts=", K::kNumber, field<&S::tabsize>("tabsize"), 0, 13},
    {"/tsz=", K::kNumber, field<&S::tabstops>("tabstops"), 0, 26},
    {"/i", K::kPlain, field<&S::indent>("indent"), 1, 29},
    {"/out", K::kPlain, field<&S::outdent>("outdent"), 1, 0},
    {"/is=", K::kNumber, field<&S::indentsize>("indentsize"), 0, 30},
    // The text's encoding, the braille's form and the copying of braille.
    // No switch above is any of them.  zancfg keeps them, writing a line
    // only for a setting that is not the built-in one.
    {"/enc=auto", K::kPlain, field<&S::encoding>("encoding"), 0, 0},
    {"/enc=utf8", K::kPlain, field<&S::encoding>("encoding"), 1, 35},
    {"/enc=latin1", K::kPlain, field<&S::encoding>("encoding"), 2, 36},
    {"/enc=cp437", K::kPlain, field<&S::encoding>("encoding"), 3, 37},
    {"/enc=raw", K::kPlain, field<&S::encoding>("encoding"), 4, 38},
    {"/brl=ascii", K::kPlain, field<&S::brailleform>("brailleform"), 0, 0},
    {"/brl=unicode", K::kPlain, field<&S::brailleform>("brailleform"), 1, 39},
    {"/cvt", K::kPlain, field<&S::convert>("convert"), 1, 40},
    {kTitleSwitch, K::kTitle, kNoField, 0, 11},
};

constexpr int kSavedLines = 40;

const Switch* numberswitch(const char* text) {
  for (const Switch& sw : kSwitches)
    if (sw.kind == K::kNumber && std::strcmp(sw.text, text) == 0) return &sw;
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

std::span<const Switch> switchtable() { return kSwitches; }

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

const Switch* findswitch(const char* lowered, int16_t* number) {
  for (const Switch& sw : kSwitches) {
    switch (sw.kind) {
      case K::kPlain:
        if (std::strcmp(lowered, sw.text) == 0) {
          *number = 0;
          return &sw;
        }
        break;
      case K::kNumber: {
        const std::size_t n = std::strlen(sw.text);
        if (std::strncmp(lowered, sw.text, n) == 0 && readnumber(lowered + n, number)) return &sw;
        break;
      }
      case K::kTitle: break;
    }
  }
  return nullptr;
}

bool istitleswitch(const char* str) { return strncasecmp(str, kTitleSwitch, kTitleSwitchLen) == 0; }

void applyswitch(Settings& s, const Switch& sw, int16_t number) {
  if (sw.kind == K::kTitle) return;
  sw.field.set(s, sw.kind == K::kPlain ? sw.value : number);
}

int16_t switchnumber(const Settings& s, const char* text) {
  const Switch* sw = numberswitch(text);
  return sw ? sw->field.get(s) : 0;
}

void setswitchnumber(Settings& s, const char* text, int16_t n) {
  if (const Switch* sw = numberswitch(text)) sw->field.set(s, n);
}

void writeswitches(const Settings& s, dosio::TextWriter& fp) {
  for (int place = 1; place <= kSavedLines; ++place) {
    for (const Switch& sw : kSwitches) {
      if (sw.saved_at != place) continue;
      switch (sw.kind) {
        case K::kPlain:
          if (sw.field.get(s) == sw.value) putline(fp, sw.text);
          break;
        case K::kNumber: {
          char line[32];
          std::snprintf(line, sizeof line, "%s%d", sw.text, sw.field.get(s));
          putline(fp, line);
          break;
        }
        case K::kTitle:
          if (s.title[0]) puttitle(fp, s.title);
          break;
      }
    }
  }
}

}  // namespace zan
