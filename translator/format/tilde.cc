// Tilde commands in the text ("/te").
#include "translator/format/tilde.h"

namespace zan {

void dotildeprocessing(Zan& z) {
  if (z.in.iptr < z.in.ibuflen) ++z.in.iptr;
}

}  // namespace zan
