#include "translator/engine/macros.h"

namespace zan {

int16_t macrohandler(Zan&, const char*) { return 0; }

}  // namespace zan
