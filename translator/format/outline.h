// The output line: sendline lays out one input line's finished braille as
// formatted (or unformatted) output lines.
#pragma once
#include <cstdint>

#include "translator/format/layout_context.h"
#include "translator/format/linetext.h"

namespace zan {

// braille: zero-terminated within its size bytes; len: where its terminator
// is thought to be (the position of the next cell), or -1 when unknown.
void sendline(LayoutContext& lay, const char* braille, int len, int size);
void stringout(LayoutContext& lay, linetext::Text t);

}  // namespace zan
