// Centred lines, hanging indent and first-line indent.
#pragma once
#include "translator/format/layout_context.h"
#include "translator/format/linetext.h"

namespace zan {

// Each lays out one input line's braille t.
void centerline(LayoutContext& lay, linetext::Text t);
void indentout(LayoutContext& lay, linetext::Text t);
void outdentout(LayoutContext& lay, linetext::Text t);

}  // namespace zan
