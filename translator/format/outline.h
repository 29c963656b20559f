// The output line: sendline lays out one input line's finished braille as
// formatted (or unformatted) output lines.
#pragma once
#include <cstdint>

#include "translator/format/layout_context.h"
#include "translator/format/linetext.h"

namespace zan {

// braille: zero-terminated within its size bytes.
void sendline(LayoutContext& lay, const char* braille, int size);
void stringout(LayoutContext& lay, linetext::Text t);
// Copies len characters of word from start into substr and terminates them;
// leaves substr untouched when start is not inside word.
void getsubstr(const char* word, int start, int len, char* substr);

}  // namespace zan
