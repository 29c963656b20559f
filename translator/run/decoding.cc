#include "translator/run/decoding.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "translator/engine/accents.h"
#include "translator/run/textdecoder.h"

namespace zan {

namespace {

// The coding of the text in the file `name` from byte `from` on, read
// through a reader of its own; the bytes before `from` are taken to be
// ASCII.  Should the file not open, or the name lead to another file by
// now, each line is judged alone.
LineCoding probefrom(dosio::FileSystem& fs, const std::string& name, const dosio::FileId& id,
                     InputCoding asked, int64_t from) {
  std::string err;
  std::unique_ptr<dosio::ByteSource> src = fs.open_read(name, &err);
  if (!src || !src->id().same(id)) return LineCoding::kByLine;
  Utf8Probe probe;
  char buf[1 << 16];
  int64_t skip = from;
  for (;;) {
    const std::ptrdiff_t n = src->read(buf, sizeof buf, &err);
    if (n <= 0) break;
    const int64_t past = skip < n ? skip : n;
    skip -= past;
    if (past < n) probe.feed(buf + past, static_cast<std::size_t>(n - past));
    if (probe.decided()) break;
  }
  return choosecoding(asked, &probe);
}

}  // namespace

void setupdecoding(Zan& z, const std::string& inname) {
  const auto asked = static_cast<InputCoding>(z.set.encoding);
  const dosio::FileId id = z.infile->id();
  if (asked != InputCoding::kAuto || !id.regular() || z.infile->borrowed() ||
      z.infile->length() <= 0) {
    z.decoder.setcoding(choosecoding(asked, nullptr));
    return;
  }
  // A file is written in one encoding: it is looked at whole, so that every
  // line is read alike and a text that is not UTF-8 is read exactly as it
  // stands.  Its ASCII lines read alike in every encoding, so the look
  // waits for the first line that is not ASCII and goes from there to the
  // end; an ASCII text is read once.
  dosio::FileSystem* fs = z.plat.fs;
  z.decoder.setpending([fs, inname, id, asked](int64_t from) {
    return probefrom(*fs, inname, id, asked, from);
  });
}

void readtextline(Zan& z) {
  z.decoder.readline(*z.infile, z.set.nolinefeed != 0, z.eng.in, z.run.real_linecount);
}

bool moreinput(const Zan& z) { return !z.infile->eof() || z.decoder.pending(); }

void decodetitle(Zan& z, int n) {
  const auto asked = static_cast<InputCoding>(z.set.encoding);
  TextDecoder dec;
  // The title is typed, not read from the input: it is UTF-8 when it is
  // valid UTF-8, unless the text's encoding was named.
  dec.setcoding(asked == InputCoding::kAuto ? LineCoding::kByLine : choosecoding(asked, nullptr));
  dec.decode(z.eng.in, n, true, 0);
  z.eng.in.ibuflen = static_cast<int16_t>(std::strlen(z.eng.in.inbuf));
  z.decoder.addreport(dec.report());
}

void reportdecoding(Zan& z) {
  const DecodeReport& r = z.decoder.report();
  std::string text;
  char line[256];
  // Line 0 is the title, decoded before the first line.
  char where[64];
  if (r.unmapped > 0) {
    if (r.unmapped_line > 0) {
      std::snprintf(where, sizeof where, "on line %ld", static_cast<long>(r.unmapped_line));
    } else {
      std::snprintf(where, sizeof where, "in the title");
    }
    std::snprintf(
        line, sizeof line,
        "zan: %ld character%s of the text had no braille and stand%s as %s, the first %s\n",
        static_cast<long>(r.unmapped), r.unmapped == 1 ? "" : "s", r.unmapped == 1 ? "s" : "",
        kNoBraille, where);
    text += line;
  }
  if (r.rawbytes > 0) {
    if (r.rawbytes_line > 0) {
      std::snprintf(where, sizeof where, "on line %ld", static_cast<long>(r.rawbytes_line));
    } else {
      std::snprintf(where, sizeof where, "in the title");
    }
    std::snprintf(line, sizeof line,
                  "zan: %ld byte%s from 127 up %s %s, the first %s;"
                  " name the text's encoding with /enc=latin1 or /enc=cp437\n",
                  static_cast<long>(r.rawbytes), r.rawbytes == 1 ? "" : "s",
                  r.rawbytes == 1 ? "was" : "were",
                  z.set.stripgraphics ? "dropped" : "copied into the braille unread", where);
    text += line;
  }
  if (text.empty()) return;
  z.con.flush();
  if (z.plat.error_capture) {
    *z.plat.error_capture += text;
  } else {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace zan
