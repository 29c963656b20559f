/*
 * Writes a fixed usage text and a one-line version to the stream the caller chooses; neither
 * function flushes or returns an error, so a caller that cares must check the stream afterwards,
 * as main does.
 */
#include "translator/run/shortusage.h"

#include "zanmark_version.h"

namespace zan {

void shortusage(std::FILE* out) {
  std::fputs(
      "usage: zan <infile> <outfile> [<switches>] [@<cfgfile>]\n"
      "Translates a text file into braille.  With no file names, zan shows its\n"
      "pages of switches.\n"
      "  -h, --help   show this text\n"
      "  --version    show the version\n"
      "  --           the words after it are file names, even ones that begin\n"
      "               with \"-\"\n"
      "See zan(1).\n",
      out);
}

void showversion(std::FILE* out) { std::fprintf(out, "zan %s\n", zanmark::kVersion); }

}  // namespace zan
