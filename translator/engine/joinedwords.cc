#include "translator/engine/joinedwords.h"

namespace zan {

int16_t specialwordhandler(Zan&, const char*) { return 0; }
int16_t nextword(Zan&, const char*) { return 0; }
int16_t islastword(Zan&) { return 1; }

}  // namespace zan
