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

}  // namespace zan
