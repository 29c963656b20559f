// Tilde commands in the text ("/te"): a "~" and one command character, at
// the start of an input line or between its words.
#include "translator/run/tilde.h"

#include "translator/engine/accents.h"
#include "translator/engine/brailleline.h"
#include "translator/format/outline.h"
#include "translator/format/pages.h"
#include "translator/run/consoleio.h"
#include "translator/run/lineloop.h"

namespace zan {

namespace {

// The text before the command on this input line is laid out with the
// settings in force now; the rest of the line is collected afresh.
void flush(Zan& z) {
  if (z.eng.out.outbuf[0] != '\0') sendbraille(z);
  z.eng.out.optr = 0;
}

}  // namespace

void dotildeprocessing(Zan& z) {
  InputLine& in = z.eng.in;
  if (in.iptr < 0 || in.iptr >= in.ibuflen || in.inbuf[in.iptr] == '\0') return;
  const char ch = in.inbuf[in.iptr++];
  EngineContext& e = z.eng;
  LayoutContext& lay = z.lay;

  switch (ch) {
    case '1': e.grade1_now = 1; break;
    case '2': e.grade1_now = 0; break;
    case 'b':
    case 'B':
      z.con.bell();
      z.con.flush();
      break;
    case 'c':
    case 'C':
      lay.directive = 1;
      endpending(lay);
      if (e.out.outbuf[0] != '\0') sendbraille(z);
      lay.directive = 1;
      e.out.optr = 0;
      break;
    case 'f':
    case 'F':
      flush(z);
      endpending(lay);
      fillpage(lay);
      lay.directive = 0;
      break;
    case 'i':
    case 'I': e.italix = e.italix ? 0 : 1; break;
    case 'l':
    case 'L':
      flush(z);
      endpending(lay);
      lay.indent_now = 1;
      lay.outdent_now = 0;
      lay.directive = 0;
      break;
    case 'n':
    case 'N':
      flush(z);
      breakline(lay);
      break;
    case 'o':
    case 'O':
      lay.indent_now = 0;
      lay.outdent_now = 1;
      flush(z);
      endpending(lay);
      break;
    case 'p':
    case 'P':
      flush(z);
      endpending(lay);
      lay.indent_now = 0;
      lay.outdent_now = 0;
      lay.directive = 0;
      break;
    case 't':
    case 'T': z.run.escape = 1; break;
    case 'u':
    case 'U': e.underline = e.underline ? 0 : 1; break;
    case 'w':
    case 'W': douserpause(z); break;
    default:
      // "~~" and a tilde before any other character give that character,
      // untranslated: a letter with its accent sign when it carries one,
      // and for a character of a decoded text that has no braille, the
      // placeholder rather than the byte.
      if (static_cast<unsigned char>(ch) >= 0x80 && in.unmapped != 0) {
        for (const char* p = kNoBraille; *p; ++p) outchr(e, *p);
        break;
      }
      if (in.accents != 0 && in.accented(in.iptr - 1)) outchr(e, kAccentSign);
      outchr(e, static_cast<unsigned char>(ch));
      break;
  }
}

}  // namespace zan
