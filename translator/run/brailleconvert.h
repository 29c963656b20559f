// "/cvt": the input is braille already, ASCII or Unicode braille; it is
// copied to the output cell for cell, in the output's form, with its line
// ends and form feeds, and nothing is translated or laid out.
#pragma once
#include "translator/run/zan.h"

namespace zan {

void convertbraille(Zan& z);

}  // namespace zan
