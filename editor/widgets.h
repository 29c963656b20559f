// The screen widgets the menus are built from: the one-line text editor,
// the number and on/off prompts, centred and placed texts, the framed box
// and the bell.  They work on the 80x25 text screen through e.con.
#pragma once
#include <cstdint>

#include "editor/editor.h"

namespace zancfg {

// Edits the zero-terminated text in `data` in a field that starts at the
// cursor and holds at most `maxlen` (never more than 80) characters.  On
// Enter copies the edited text back to `data` and returns its length.
// Returns -1 at once, showing nothing and leaving `data` alone, when
// maxlen < 1 or `data` is longer than the field; also -1, with `data`
// unchanged, when the keys run out.  Control characters (Tab among them)
// are refused with the bell.
int lget(Editor& e, char* data, int maxlen);
// Row 24 prompt "<prompt>: enter new value  " and an edit of the decimal
// value; only values of 0 or more (after the 16-bit rule) are taken.
// Escape, or Enter on an empty field, leaves the value as it was.
void getnumber(Editor& e, const char* prompt, int16_t* value);
// Row 24 prompt with an off/on choice: "1" stores 0, "2" stores 1, Escape
// leaves the value.
void getonoff(Editor& e, const char* msg, int16_t* value);
// Prints `string` centred on the current row, then a line end.
void center(Editor& e, const char* string);
// Prints `msg` at column x, row y, then a line end.
void say(Editor& e, int x, int y, const char* msg);
// Clears the rectangle and frames it with single lines (code page 437).
void drawbox(Editor& e, int left, int top, int right, int bottom);
void dobeep(Editor& e);

// The number rule of getnumber: leading blanks skipped, an optional sign,
// digits up to the first non-digit (none gives 0), the low 16 bits of the
// result read as a signed value.
int16_t numbervalue(const char* text);

}  // namespace zancfg
