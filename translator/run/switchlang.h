// The switch language that zan reads from its command line and its
// configuration file, and that zancfg reads and writes: the one table of
// switches, the one reader of their numbers and the one writer of
// configuration lines.  Both programs apply it to the settings record; zan
// to its own, zancfg to its copy with starting values of its own.
//
// Nothing here knows of a run, the translator or the console, so that
// zancfg can use it without them.
#pragma once
#include <cstdint>
#include <type_traits>

#include "dosio/textwriter.h"
#include "translator/run/settings.h"

namespace zan {

enum class SwitchKind : uint8_t {
  kPlain,   // the whole string must be the switch
  kNumber,  // the switch's fixed part, then a decimal number
  kTitle,   // "/title=" and the text after it, kept as typed
};

// The setting a switch stores into.  `set` takes the number as the line
// states it, `get` gives it back that way: the record may hold it
// otherwise (one less for the right margin, 16 bits unsigned for the page
// length).
struct SwitchField {
  const char* name;  // the setting's name in the record
  void (*set)(Settings& s, int16_t n);
  int16_t (*get)(const Settings& s);
};

struct Switch {
  const char* text;  // the whole switch (plain), its fixed part (number, title)
  SwitchKind kind;
  SwitchField field;  // none for the title, which has a handler of its own
  int16_t value;      // what a plain switch stores; 0 for the others
  // Where zancfg writes the line among its lines, from 1; 0 for a switch
  // that zancfg neither reads nor writes.
  uint8_t saved_at;
};

inline constexpr char kTitleSwitch[] = "/title=";
inline constexpr int kTitleSwitchLen = sizeof kTitleSwitch - 1;

namespace switchtable {

// A setting stored as the number in its line, in the setting's own width.
template <auto M>
constexpr SwitchField field(const char* name) {
  return {
      name,
      [](Settings& s, int16_t n) { s.*M = static_cast<std::remove_cvref_t<decltype(s.*M)>>(n); },
      [](const Settings& s) { return static_cast<int16_t>(s.*M); }};
}

// The repeat filter is on exactly when the limit is above 0.
inline constexpr SwitchField kRepeat = {"repeat_value",
                                        [](Settings& s, int16_t n) {
                                          s.repeat_value = n;
                                          s.philter = n > 0 ? 1 : 0;
                                        },
                                        [](const Settings& s) { return s.repeat_value; }};

// The right margin is kept one less than its line says.
inline constexpr SwitchField kRightMargin = {
    "r_margin", [](Settings& s, int16_t n) { s.r_margin = static_cast<int16_t>(n - 1); },
    [](const Settings& s) { return static_cast<int16_t>(s.r_margin + 1); }};

inline constexpr SwitchField kNoField = {"title", nullptr, nullptr};

using K = SwitchKind;
using S = Settings;

// In the order they are tried.  The last column is zancfg's order of
// writing; zancfg reads exactly the switches it writes.
inline constexpr Switch kSwitches[] = {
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

}  // namespace switchtable

// Every switch, in the order they are tried; the title comes last.  No two
// entries match the same string.
using switchtable::kSwitches;

// A decimal number as the C library's %d reads it on a 16-bit machine:
// blanks and tabs skipped, an optional sign, then digits up to the first
// non-digit; the value wraps to 16 bits.  False when no digit follows.
bool readnumber(const char* p, int16_t* out);

// The plain or number switch that a string already in lower case is, with
// the number read after a number switch; null when it is none.  The title
// is never found here: it is recognised before the string is lowered.
const Switch* findswitch(const char* lowered, int16_t* number);
// True when str begins with "/title=" in any case.
bool istitleswitch(const char* str);

// Stores what a switch found by findswitch says into the settings.
void applyswitch(Settings& s, const Switch& sw, int16_t number);

// The number of a number switch as its line would state it, and the
// setting changed as that line would change it.  For editing a setting as
// the user knows it from the file.
int16_t switchnumber(const Settings& s, const char* text);
void setswitchnumber(Settings& s, const char* text, int16_t n);

// Writes the lines zancfg keeps, in their fixed order, each with a line
// end: a plain switch when its setting holds the switch's value, a number
// switch always, the title when there is one.
void writeswitches(const Settings& s, dosio::TextWriter& fp);

}  // namespace zan
