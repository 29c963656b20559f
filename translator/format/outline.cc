// The output line: appending braille, breaking it into lines of the text
// width, the pending line that lets a paragraph run on into the next input
// line, and the blank-line limit.
#include "translator/format/outline.h"

#include <cstring>

#include "translator/format/layouts.h"
#include "translator/format/linetext.h"
#include "translator/format/pages.h"

namespace zan {

using linetext::Text;

void outchr(Zan& z, int16_t ch) {
  OutputLine& o = z.out;
  // One input line may translate into more than the buffer holds; what does
  // not fit is refused so that nothing past the buffer is ever touched.
  if (o.optr < 0) o.optr = 0;
  if (o.optr >= OutputLine::kSize - 1) {
    o.outbuf[OutputLine::kSize - 1] = '\0';
    return;
  }
  o.outbuf[o.optr] = static_cast<char>(ch & 0xff);
  ++o.optr;
  o.outbuf[o.optr] = '\0';
}

namespace {

// The italic and underline signs before a word, unless it continues a
// joined group.
void typeform(Zan& z) {
  if (z.eng.scan.joinedword) {
    // The word continues the previous one: it carries no typeform sign.
    z.eng.scan.joinedword = 0;
  } else {
    if (z.run.italix) outchr(z, '.');
    if (z.run.underline) outchr(z, '_');
  }
}

// The word's characters after optr, as outchr would put them one by one:
// what does not fit in the line is refused.
void append(Zan& z, const char* word) {
  if (word[0] == '\0') return;
  OutputLine& o = z.out;
  int optr = o.optr < 0 ? 0 : o.optr;
  if (optr >= OutputLine::kSize - 1) {
    o.outbuf[OutputLine::kSize - 1] = '\0';
    o.optr = static_cast<int16_t>(optr);
    return;
  }
  char* const dst = o.outbuf + optr;
  const int room = OutputLine::kSize - 1 - optr;
  int n = 0;
  for (char c; n < room && (c = word[n]) != '\0'; ++n) dst[n] = c;
  dst[n] = '\0';
  o.optr = static_cast<int16_t>(optr + n);
}

constexpr int kFixed = 32;

}  // namespace

void outword(Zan& z, const char* word) {
  typeform(z);
  append(z, word);
}

void outwordfixed(Zan& z, const char* word, int len) {
  typeform(z);
  OutputLine& o = z.out;
  const int optr = o.optr < 0 ? 0 : o.optr;
  // The 32 bytes, the zero bytes after the word among them, fit in the line
  // before its last place: the word and its terminator land as append
  // would put them, and only zero bytes go beyond.
  if (len > 0 && len < kFixed && optr <= OutputLine::kSize - 1 - kFixed) {
    std::memcpy(o.outbuf + optr, word, kFixed);
    o.optr = static_cast<int16_t>(optr + len);
    return;
  }
  append(z, word);
}

void sendline(Zan& z) {
  if (z.set.format) {
    if (z.run.directive == 1)
      centerline(z);
    else
      stringout(z);
  } else {
    // Unformatted: the translated line as it stands, one output line per
    // input line, not counted for pages.
    Text t = linetext::whole(z);
    linetext::put(z, t, t.len);
    z.outfile->putc('\n');
  }
  z.out.outbuf[0] = '\0';
}

void stringout(Zan& z) {
  OutputLine& o = z.out;
  const Settings& s = z.set;
  const int w = linetext::width(s.r_margin);
  Text t = linetext::whole(z);
  const int n = t.len;

  if (n == 0) {
    linetext::endpending(z);
    // Once maxblank blank lines stand in a row, further empty lines are
    // dropped.  The count stops at the limit, so that a long run of empty
    // lines never wraps it round into writing blank lines again.
    if (o.blanks >= s.maxblank) return;
    ++o.blanks;
    linetext::endline(z);
    o.len = 0;
    return;
  }

  o.blanks = 0;
  if (s.indent == 1) {
    indentout(z);
    return;
  }
  if (s.outdent == 1) {
    outdentout(z);
    return;
  }

  // A short line with nothing pending closes its paragraph at once.
  if (!o.midline && n < w) {
    linetext::spaces(z, s.l_margin);
    linetext::put(z, t, n);
    linetext::endline(z);
    o.outbuf[0] = '\0';
    o.len = 0;
    return;
  }

  // The text first fills the line left pending by the previous input line,
  // right after its trailing space.
  if (o.midline) {
    int b = linetext::breakat(t, w - o.len);
    if (b > 0) {
      linetext::put(z, t, b);
      o.midline = 0;
      linetext::endline(z);
      t.drop(b);
    } else {
      o.midline = 0;
      linetext::endline(z);
    }
    o.len = 0;
  }

  while (t.len >= w) {
    t.strip();
    int b = linetext::breakat(t, w);
    if (b == 0) b = w;  // a word longer than the line is cut
    linetext::spaces(z, s.l_margin);
    linetext::put(z, t, b);
    linetext::endline(z);
    t.drop(b);
  }

  t.strip();
  if (t.len > 0) {
    linetext::spaces(z, s.l_margin);
    linetext::put(z, t, t.len);
    z.outfile->putc(' ');
    o.len = static_cast<int16_t>(t.len + 1);
    o.midline = 1;
  }
  o.outbuf[0] = '\0';

  // A line shorter than the width ends its paragraph: nothing stays pending.
  if (o.midline && n < w) {
    o.len = 0;
    o.midline = 0;
    linetext::endline(z);
  }
}

int16_t getspace(Zan& z, int16_t max) {
  return static_cast<int16_t>(linetext::breakat(linetext::whole(z), max));
}

void stripoutbuf(Zan& z) {
  char* b = z.out.outbuf;
  if (b[0] != ' ') return;
  std::size_t lead = std::strspn(b, " ");
  std::memmove(b, b + lead, strnlen(b + lead, OutputLine::kSize - lead) + 1);
}

void sendspaces(Zan& z, int16_t num) { z.outfile->spaces(num); }

void getsubstr(const char* word, int start, int len, char* substr) {
  int n = static_cast<int>(std::strlen(word));
  if (start < 0 || start >= n) return;
  if (len > n - start) len = n - start;
  if (len < 0) len = 0;
  std::memcpy(substr, word + start, static_cast<std::size_t>(len));
  substr[len] = '\0';
}

}  // namespace zan
