// Centred lines, hanging indent and first-line indent.
#include "translator/format/layouts.h"

#include "translator/format/outline.h"

namespace zan {

void centerline(Zan& z) { stringout(z); }
void indentout(Zan& z) { stringout(z); }
void outdentout(Zan& z) { stringout(z); }

}  // namespace zan
