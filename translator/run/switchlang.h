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
#include <span>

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

// Every switch, in the order they are tried; the title comes last.  No two
// entries match the same string.
std::span<const Switch> switchtable();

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
