// Reading a text in the encoding it was written in.  The braille rules read
// ASCII: a decoded line is left in the input line as the ASCII of the
// mapping table (charmap.h), with the letters that carry a diacritic marked
// for the accent sign and every character without braille standing as one
// byte from 128 up, which the scanner writes as the placeholder.  A line
// that is not decoded is left byte for byte as it was read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "dosio/textreader.h"
#include "translator/engine/inputline.h"
#include "translator/run/linereader.h"

namespace zan {

// The encoding asked for with "/enc=".
enum class InputCoding : int16_t {
  kAuto = 0,  // UTF-8 when the text is valid UTF-8, else bytes as they stand
  kUtf8 = 1,
  kLatin1 = 2,  // ISO 8859-1; 0x80..0x9F read as the Windows signs there
  kCp437 = 3,   // the DOS code page
  kRaw = 4,     // bytes as they stand
};

// How the lines of one input are read.
enum class LineCoding : int16_t {
  kRaw = 0,  // as they stand (a text that is not UTF-8, or was said to be raw)
  kUtf8 = 1,
  kLatin1 = 2,
  kCp437 = 3,
  kByLine = 4,  // each line UTF-8 when it is valid UTF-8, else as it stands
  kAscii = 5,   // as they stand, with nothing from 127 up to count
  // Not yet decided: as they stand while they hold nothing from 127 up,
  // which reads alike in every encoding (see TextDecoder::setpending).
  kPending = 6,
};

// Whether a byte stream is ASCII, UTF-8 or neither, fed in pieces of any
// size; a Ctrl-Z byte ends the text, as the text reader ends it there.
class Utf8Probe {
 public:
  enum class Result { kAscii, kUtf8, kInvalid };
  void feed(const char* p, std::size_t n);
  // The verdict on all that was fed (an unfinished sequence at the end is
  // invalid).
  Result result() const;
  bool decided() const { return invalid_ || ended_; }  // more input changes nothing
  bool del() const { return del_; }                    // a DEL byte (127) was seen

 private:
  int need_ = 0;     // continuation bytes still expected
  char32_t cp_ = 0;  // the code point being assembled
  int len_ = 0;      // bytes of the sequence so far
  bool nonascii_ = false;
  bool del_ = false;
  bool invalid_ = false;
  bool ended_ = false;  // a Ctrl-Z was seen
};

// The decision for a whole input: what the switch asked for, and for
// "auto", what the probe found (null probe: an input with no length, such
// as a pipe or the keyboard, decided line by line).
LineCoding choosecoding(InputCoding asked, const Utf8Probe* probe);

// What decoding found that has no braille, for the report at the end.
struct DecodeReport {
  int32_t unmapped = 0;       // characters written as the placeholder
  int32_t unmapped_line = 0;  // the input line of the first
  int32_t rawbytes = 0;       // bytes from 127 up of undecoded lines
  int32_t rawbytes_line = 0;
};

// Clears the accent marks and the count of characters without braille.
void clearmarks(InputLine& in);

class TextDecoder {
 public:
  static constexpr int kMaxLine = InputLine::kSize - 1;  // characters in inbuf

  void setcoding(LineCoding c) { coding_ = c; }
  LineCoding coding() const { return coding_; }
  // The coding of a text that must be looked at to be known: its lines are
  // read as they stand while they hold nothing from 127 up, and the first
  // line that does has choose(at) give the coding, at being a place in the
  // input at or before that line's first such byte with only ASCII before
  // it.  ASCII reads alike in every answer, so the text from there on
  // decides as the whole would.
  void setpending(std::function<LineCoding(int64_t)> choose) {
    coding_ = LineCoding::kPending;
    choose_ = std::move(choose);
  }
  // Decides a pending coding now, the reader being at `at`: for one that
  // must know it before reading on (a second reader of the same text).
  void settle(int64_t at) {
    if (coding_ == LineCoding::kPending) coding_ = choose_ ? choose_(at) : LineCoding::kByLine;
  }

  // The next line of fp into in, by the line reader the settings choose,
  // and decoded; or the rest of the last line when it did not fit.
  // Inline, once a line on the run's shortest way: kept to what the usual
  // line needs.
  [[gnu::always_inline]] void readline(dosio::TextReader& fp, bool nolinefeed, InputLine& in,
                                       int32_t lineno) {
    // The usual text has nothing to decode, and no line waits.
    if (coding_ == LineCoding::kAscii) {
      zan::readline(fp, nolinefeed, in);
    } else if (coding_ == LineCoding::kPending ||
               (coding_ == LineCoding::kByLine && carrylen_ == 0 && pendlen_ == 0)) {
      // An ASCII line, with no character carried over to it, is read as it
      // stands in either, and reads alike whatever a pending coding becomes
      // (a pending coding carries nothing, and no line waits: only decoding
      // leaves one).  While the reader has met no byte from 127 up, no line
      // holds one.
      fp.watch_graphic();
      zan::readline(fp, nolinefeed, in);
      if (fp.met_graphic()) {
        readmet(fp, nolinefeed, in, lineno);
        return;
      }
      clearmarks(in);
      atstart_ = false;  // a byte-order mark could only have stood first
    } else {
      readdecoded(fp, nolinefeed, in, lineno);
    }
  }

  // Decodes the n bytes the reader left in in.inbuf (the line end removed).
  // ended: the line ended at a line end or the end of the input; a line the
  // reader cut may end inside a character, which then waits for the next.
  // lineno: the input line's number, for the report.  When the decoded line
  // would not fit the input line, the rest waits in pending().  The line's
  // length is left in in.ibuflen, as the readers leave it.
  void decode(InputLine& in, int n, bool ended, int32_t lineno);
  // The rest of a line too long once decoded: it comes as the next line.
  bool pending() const { return pendlen_ > 0; }
  void takepending(InputLine& in, int32_t lineno);

  const DecodeReport& report() const { return report_; }
  // Counts in the report what another decoder found (the title's).
  void addreport(const DecodeReport& r);

 private:
  // readline for a text that is decoded: the line that waits, or the next
  // one decoded.
  void readdecoded(dosio::TextReader& fp, bool nolinefeed, InputLine& in, int32_t lineno);
  // Decodes the line just read from fp into in.
  void decoderead(const dosio::TextReader& fp, bool nolinefeed, InputLine& in, int32_t lineno);
  // readline's line read as it stands, once the reader has met a byte from
  // 127 up: decoded when it holds one, the coding settled first (from where
  // the reader met it: all before is ASCII).
  void readmet(const dosio::TextReader& fp, bool nolinefeed, InputLine& in, int32_t lineno);
  void countraw(const InputLine& in, int n, int32_t lineno);
  // Decodes raw_[0..n) into in; the rest of it waits when it does not fit.
  void decoderaw(InputLine& in, int n, bool ended, int32_t lineno);
  void unmapped(InputLine& in, int& o, char32_t c, int32_t lineno);
  // The coding a line is decoded by: readline settles a pending coding
  // before a line from 127 up is decoded, and a line handed to decode()
  // while it is pending is judged alone.
  LineCoding decided() const {
    return coding_ == LineCoding::kPending ? LineCoding::kByLine : coding_;
  }

  LineCoding coding_ = LineCoding::kRaw;
  std::function<LineCoding(int64_t)> choose_;  // decides a pending coding
  bool atstart_ = true;  // no line read yet: a byte-order mark may stand here
  DecodeReport report_;
  // The line being decoded: the carried bytes of a character cut by the
  // reader, then the line.
  char raw_[InputLine::kSize + 8] = {};
  char carry_[4] = {};
  int carrylen_ = 0;
  // The rest of a line that did not fit, and whether that line had ended.
  char pend_[InputLine::kSize + 8] = {};
  int pendlen_ = 0;
  bool pendended_ = true;
};

}  // namespace zan
