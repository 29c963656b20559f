// Centred lines, hanging indent and first-line indent.
#pragma once
#include "translator/run/zan.h"

namespace zan {

void centerline(Zan& z);
void indentout(Zan& z);
void outdentout(Zan& z);

}  // namespace zan
