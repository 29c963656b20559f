#include "translator/engine/exceptions.h"

namespace zan {

void getxptwords(Zan&, dosio::TextReader&) {}
void strparse(const char* s1, char* s2, char* s3) {
  s2[0] = 0;
  s3[0] = 0;
  (void)s1;
}

}  // namespace zan
