#include "editor/cfgfile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "translator/run/switchlang.h"

namespace zancfg {

namespace {

// The lines zancfg reads are those it writes; any other switch, and any
// other line, is passed over without a word.
bool applyline(EditorSettings& s, const char* line) {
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
      return true;
    }
    return false;
  }
  int16_t number = 0;
  const zan::Switch* sw = zan::findswitch(line, &number);
  if (!sw || sw->saved_at == 0) return false;
  zan::applyswitch(s, *sw, number);
  return true;
}

}  // namespace

int cfgfilehandler(EditorSettings& set, dosio::TextReader& cfgfile) {
  int recognised = 0;
  char line[256];
  while (!cfgfile.eof()) {
    if (!cfgfile.gets(line, 255)) break;
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
    for (char* p = line; *p; ++p)
      *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (applyline(set, line)) ++recognised;
  }
  return recognised;
}

void savesettings(const EditorSettings& s, dosio::TextWriter& fp) { zan::writeswitches(s, fp); }

namespace {

std::string report(const std::string& path, const std::string& reason) {
  return path + ": " + reason;
}

}  // namespace

bool loadcfgfile(dosio::FileSystem& fs, const std::string& path, EditorSettings* set,
                 std::string* err, bool* unrecognised) {
  if (unrecognised) *unrecognised = false;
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
  const bool has_bytes = src->length() > 0;
  dosio::TextReader reader(std::move(src));
  const int recognised = cfgfilehandler(*set, reader);
  if (unrecognised) *unrecognised = has_bytes && recognised == 0;
  if (reader.error()) {
    // Half a file read must not be saved back as if it were the whole.
    *err = report(path, reader.error_text());
    return false;
  }
  return true;
}

namespace {

// The switch lines as bytes, so that they can be written in one piece and
// what reached the disk compared with them.
class BytesSink : public dosio::ByteSink {
 public:
  explicit BytesSink(std::string* to) : to_(to) {}
  bool write(const char* buf, std::size_t n, std::string*) override {
    to_->append(buf, n);
    return true;
  }
  bool sync(std::string*) override { return true; }
  bool close(std::string*) override { return true; }
  int64_t length() const override { return static_cast<int64_t>(to_->size()); }

 private:
  std::string* to_;
};

}  // namespace

bool savecfgfile(Editor& e, std::string* err) {
  std::string bytes;
  {
    dosio::TextWriter fp(std::make_unique<BytesSink>(&bytes));
    savesettings(e.set, fp);
    fp.close();
  }
  std::string why;
  // The file takes the new lines only once they are all on the disk: a new
  // file beside it (where its links lead), renamed over it with its mode
  // and owner; written over in place when it has other hard links or its
  // directory takes no new file.  A file without write permission is
  // refused and left as it is.
  std::unique_ptr<dosio::ByteSink> sink = e.fs.open_replacing(e.cfgpath, &why);
  if (!sink) {
    *err = report(e.cfgpath, why);
    return false;
  }
  if (!sink->write(bytes.data(), bytes.size(), &why) || !sink->close(&why)) {
    sink->discard();
    *err = report(e.cfgpath, why.empty() ? std::strerror(EIO) : why);
    return false;
  }
  // What is there now must be what was written.
  std::unique_ptr<dosio::ByteSource> back = e.fs.open_regular(e.cfgpath, &why);
  std::string got;
  char buf[4096];
  for (std::ptrdiff_t n; back && (n = back->read(buf, sizeof buf, &why)) > 0;)
    got.append(buf, static_cast<std::size_t>(n));
  if (!back || got != bytes) {
    *err = report(e.cfgpath, back ? std::strerror(EIO) : why);
    return false;
  }
  return true;
}

}  // namespace zancfg
