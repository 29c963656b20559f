#include "translator/run/brailleconvert.h"

#include <string>

#include "translator/format/unicodebraille.h"

namespace zan {

void convertbraille(Zan& z) {
  // Unicode braille is turned into ASCII braille here; the output, when it
  // is to be Unicode braille, turns every cell back on its way out.
  UnicodeBrailleReader reader;
  char buf[InputLine::kSize];
  std::string out;
  while (!z.infile->eof() && !z.lay.outfile->failed()) {
    const int n = z.infile->getline(buf, sizeof buf);
    out.clear();
    reader.convert(buf, static_cast<std::size_t>(n), out);
    z.lay.outfile->write(out.data(), out.size());
  }
  out.clear();
  reader.finish(out);
  z.lay.outfile->write(out.data(), out.size());
}

}  // namespace zan
