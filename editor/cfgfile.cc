#include "editor/cfgfile.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace zancfg {

namespace {

// A line equal to one of these sets the flag to the value.
struct PlainForm {
  const char* text;
  int16_t EditorSettings::*field;
  int16_t value;
};

constexpr PlainForm kPlainForms[] = {
    {"/p", &EditorSettings::pagination, 1},
    {"/np", &EditorSettings::pagenumbering, 1},
    {"/u", &EditorSettings::format, 0},
    {"/1", &EditorSettings::grade1, 1},
    {"/q", &EditorSettings::quiet, 1},
    {"/sf", &EditorSettings::stripff, 1},
    {"/ppn=l", &EditorSettings::pp_flag, 1},
    {"/ppn=f", &EditorSettings::pp_flag, 2},
    {"/sc", &EditorSettings::stripcnt, 1},
    {"/tm", &EditorSettings::macros, 1},
    {"/bs", &EditorSettings::beep, 0},
    {"/nb", &EditorSettings::brackets, 0},
    {"/sg", &EditorSettings::stripgraphics, 1},
    {"/s", &EditorSettings::donottranslate, 1},
    {"/tp", &EditorSettings::header, 1},
    {"/a", &EditorSettings::omode, 1},
    {"/o", &EditorSettings::omode, 0},
    {"/tc", &EditorSettings::t_columns, 1},
    {"/i", &EditorSettings::indent, 1},
    {"/ns", &EditorSettings::nostrip, 1},
    {"/w", &EditorSettings::pagewait, 1},
    {"/te", &EditorSettings::cmds, 1},
};

// A line beginning with one of these and a number sets the number.
struct NumberForm {
  const char* text;
  int16_t EditorSettings::*field;
};

constexpr NumberForm kNumberForms[] = {
    {"/pl=", &EditorSettings::pagelength},
    {"/fn=", &EditorSettings::pagenumber},
    {"/ms=", &EditorSettings::maxspace},
    {"/ts=", &EditorSettings::tabsize},
    {"/lm=", &EditorSettings::l_margin},
    {"/mb=", &EditorSettings::maxblank},
    {"/rm=", &EditorSettings::r_margin},
    {"/ppl=", &EditorSettings::pp_length},
    {"/tsz=", &EditorSettings::tabstops},
    {"/rpt=", &EditorSettings::repeat_value},
    {"/is=", &EditorSettings::indentsize},
};

// The number after a switch, read as the translator reads it: blanks and
// tabs skipped, an optional sign, digits up to the first non-digit, the
// value wrapped to 16 bits.  False when no digit follows.
bool readnumber(const char* p, int16_t* out) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  uint16_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  *out = static_cast<int16_t>(value);
  return true;
}

constexpr char kTitleForm[] = "/title=";
constexpr int kTitleFormLen = sizeof kTitleForm - 1;

void applyline(EditorSettings& s, const char* line) {
  if (std::strncmp(line, kTitleForm, kTitleFormLen) == 0) {
    const char* text = line + kTitleFormLen;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    // A title of blanks alone is no title.  A longer one than the title
    // holds is cut to its first 127 characters, as the translator cuts it;
    // what is kept must then hold more than blanks, or the title saved
    // would be one that reads back as none.
    if (*p && p - text < static_cast<std::ptrdiff_t>(sizeof s.title - 1))
      getsubstr(line, kTitleFormLen, sizeof s.title - 1, s.title);
    return;
  }
  for (const PlainForm& f : kPlainForms) {
    if (std::strcmp(line, f.text) == 0) {
      s.*f.field = f.value;
      return;
    }
  }
  for (const NumberForm& f : kNumberForms) {
    const std::size_t n = std::strlen(f.text);
    int16_t number;
    if (std::strncmp(line, f.text, n) == 0 && readnumber(line + n, &number)) {
      s.*f.field = number;
      return;
    }
  }
}

}  // namespace

void getsubstr(const char* word, int start, int len, char* substr) {
  if (start < 0 || static_cast<std::size_t>(start) >= std::strlen(word)) return;
  int i = 0;
  for (; i < len && word[start + i]; ++i) substr[i] = word[start + i];
  substr[i] = '\0';
}

void cfgfilehandler(EditorSettings& set, dosio::TextReader& cfgfile) {
  char line[256];
  while (!cfgfile.eof()) {
    if (!cfgfile.gets(line, 255)) break;
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
    for (char* p = line; *p; ++p)
      *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    applyline(set, line);
  }
}

namespace {

void putline(dosio::TextWriter& fp, const char* text) {
  fp.puts(text);
  fp.putc('\n');
}

void putnumber(dosio::TextWriter& fp, const char* form, int16_t value) {
  char line[32];
  std::snprintf(line, sizeof line, "%s%d", form, value);
  putline(fp, line);
}

}  // namespace

void savesettings(const EditorSettings& s, dosio::TextWriter& fp) {
  if (s.grade1 == 1) putline(fp, "/1");
  if (s.omode == 1) putline(fp, "/a");
  if (s.omode == 0) putline(fp, "/o");
  if (s.pagination == 1) putline(fp, "/p");
  if (s.pagenumbering == 1) putline(fp, "/np");
  putnumber(fp, "/fn=", s.pagenumber);
  putnumber(fp, "/rm=", s.r_margin);
  putnumber(fp, "/lm=", s.l_margin);
  putnumber(fp, "/pl=", s.pagelength);
  if (s.header == 1) putline(fp, "/tp");
  if (s.title[0]) {
    // The title must stay one line of the file: a line break or a Ctrl-Z
    // typed into it would cut it and leave a stray line the translator
    // stops at, so those are written as blanks.
    char line[sizeof kTitleForm + sizeof s.title];
    std::snprintf(line, sizeof line, "%s%s", kTitleForm, s.title);
    for (char* p = line; *p; ++p)
      if (*p == '\n' || *p == '\r' || *p == 26) *p = ' ';
    putline(fp, line);
  }
  putnumber(fp, "/ms=", s.maxspace);
  putnumber(fp, "/ts=", s.tabsize);
  putnumber(fp, "/mb=", s.maxblank);
  if (s.format == 0) putline(fp, "/u");
  if (s.cmds == 1) putline(fp, "/te");
  if (s.quiet == 1) putline(fp, "/q");
  if (s.stripff == 1) putline(fp, "/sf");
  if (s.beep == 0) putline(fp, "/bs");
  if (s.stripcnt == 1) putline(fp, "/sc");
  if (s.macros == 1) putline(fp, "/tm");
  if (s.stripgraphics == 1) putline(fp, "/sg");
  if (s.donottranslate == 1) putline(fp, "/s");
  if (s.brackets == 0) putline(fp, "/nb");
  if (s.t_columns == 1) putline(fp, "/tc");
  putnumber(fp, "/tsz=", s.tabstops);
  if (s.pp_flag == 2) putline(fp, "/ppn=f");
  if (s.pp_flag == 1) putline(fp, "/ppn=l");
  if (s.indent == 1) putline(fp, "/i");
  putnumber(fp, "/is=", s.indentsize);
  if (s.nostrip == 1) putline(fp, "/ns");
  if (s.pagewait == 1) putline(fp, "/w");
  putnumber(fp, "/ppl=", s.pp_length);
  putnumber(fp, "/rpt=", s.repeat_value);
}

namespace {

std::string report(const std::string& path, const std::string& reason) {
  return path + ": " + reason;
}

}  // namespace

bool loadcfgfile(dosio::FileSystem& fs, const std::string& path, EditorSettings* set,
                 std::string* err) {
  std::string why;
  auto src = fs.open_read(path, &why);
  if (!src) {
    // Created by appending, never by truncating: a file that exists but
    // cannot be read must not be emptied on the way.
    auto sink = fs.open_write(path, true, &why);
    if (!sink) {
      *err = report(path, why);
      return false;
    }
    if (!sink->close(&why)) {
      *err = report(path, why);
      return false;
    }
    src = fs.open_read(path, &why);
    if (!src) {
      *err = report(path, why);
      return false;
    }
  }
  dosio::TextReader reader(std::move(src));
  cfgfilehandler(*set, reader);
  if (reader.error()) {
    // Half a file read must not be saved back as if it were the whole.
    *err = report(path, reader.error_text());
    return false;
  }
  return true;
}

bool savecfgfile(Editor& e, std::string* err) {
  std::string why;
  if (e.fs.is_device(e.cfgpath)) {
    // A device has no place to put a new file beside it: write straight on.
    auto sink = e.fs.open_write(e.cfgpath, false, &why);
    if (!sink) {
      *err = report(e.cfgpath, why);
      return false;
    }
    dosio::TextWriter fp(std::move(sink));
    savesettings(e.set, fp);
    if (!fp.close()) {
      *err = report(e.cfgpath, fp.error_text());
      return false;
    }
    return true;
  }
  // A new file of our own beside the old one.  A name that is already taken
  // is passed over, never opened: whatever stands there (a link planted to
  // lead elsewhere, say) is not written through.
  std::string tmp;
  std::unique_ptr<dosio::ByteSink> sink;
  for (int i = 0; i < 100 && !sink; ++i) {
    tmp = e.cfgpath + ".tmp-" + std::to_string(getpid());
    if (i > 0) tmp += "-" + std::to_string(i);
    bool exists = false;
    sink = e.fs.open_new(tmp, &exists, &why);
    if (!sink && !exists) break;
  }
  if (!sink) {
    *err = report(e.cfgpath, why);
    return false;
  }
  bool ok;
  {
    dosio::TextWriter fp(std::move(sink));
    savesettings(e.set, fp);
    ok = fp.close();
    if (!ok) why = fp.error_text();
  }
  if (ok) ok = e.fs.replace(tmp, e.cfgpath, &why);
  if (!ok) {
    e.fs.remove(tmp);
    *err = report(e.cfgpath, why);
    return false;
  }
  return true;
}

}  // namespace zancfg
