#include "editor/cfgfile.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "translator/run/switchlang.h"

namespace zancfg {

namespace {

// The lines zancfg reads are those it writes; any other switch, and any
// other line, is passed over without a word.
void applyline(EditorSettings& s, const char* line) {
  if (std::strncmp(line, zan::kTitleSwitch, zan::kTitleSwitchLen) == 0) {
    const char* text = line + zan::kTitleSwitchLen;
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    // A title of blanks alone is no title.  A longer one than the title
    // holds is cut to its first 127 characters, as the translator cuts it;
    // what is kept must then hold more than blanks, or the title saved
    // would be one that reads back as none.
    constexpr std::size_t kKept = sizeof s.title - 1;
    if (*p && static_cast<std::size_t>(p - text) < kKept) {
      std::size_t n = std::strlen(text);
      if (n > kKept) n = kKept;
      std::memcpy(s.title, text, n);
      s.title[n] = '\0';
    }
    return;
  }
  int16_t number = 0;
  const zan::Switch* sw = zan::findswitch(line, &number);
  if (sw && sw->saved_at != 0) zan::applyswitch(s, *sw, number);
}

}  // namespace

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

void savesettings(const EditorSettings& s, dosio::TextWriter& fp) { zan::writeswitches(s, fp); }

namespace {

std::string report(const std::string& path, const std::string& reason) {
  return path + ": " + reason;
}

}  // namespace

bool loadcfgfile(dosio::FileSystem& fs, const std::string& path, EditorSettings* set,
                 std::string* err) {
  std::string why;
  // Only a file on disk is edited: a pipe or a device (/dev/zero) would
  // keep zancfg reading, or waiting, for ever, and could not be saved.
  auto src = fs.open_regular(path, &why);
  if (!src && (why == dosio::kNotRegularFile || why == std::strerror(EISDIR))) {
    *err = report(path, why);
    return false;
  }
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
    src = fs.open_regular(path, &why);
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
