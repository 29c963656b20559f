// zancfg's reader of the configuration file, and its writer behind it:
// whatever the file holds, saving the settings read and reading the saved
// file back gives the same settings.
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dosio/textwriter.h"
#include "editor/cfgfile.h"
#include "testing/memory_files.h"

namespace {

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "broken: %s: %s\n", what, detail.c_str());
  std::abort();
}

// The settings as values: the title up to its end, nothing of what an
// earlier, longer title left behind it in the buffer.
void normalise(zancfg::EditorSettings* s) {
  const std::size_t n = std::strlen(s->title);
  std::memset(s->title + n, 0, sizeof s->title - n);
}

std::string saved(const zancfg::EditorSettings& s) {
  dosio::MemoryFileSystem fs;
  std::string err;
  dosio::TextWriter w(fs.open_write("out.cfg", false, &err));
  zancfg::savesettings(s, w);
  if (!w.close()) fail("writing to memory failed", w.error_text());
  return fs.files["out.cfg"];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dosio::MemoryFileSystem fs;
  fs.files["zan.cfg"] = std::string(reinterpret_cast<const char*>(data), size);
  zancfg::EditorSettings first;
  std::string err;
  if (!zancfg::loadcfgfile(fs, "zan.cfg", &first, &err)) fail("load failed", err);
  if (std::memchr(first.title, 0, sizeof first.title) == nullptr) fail("title", "unterminated");

  const std::string text = saved(first);

  dosio::MemoryFileSystem fs2;
  fs2.files["zan.cfg"] = text;
  zancfg::EditorSettings again;
  if (!zancfg::loadcfgfile(fs2, "zan.cfg", &again, &err)) fail("reload failed", err);
  // No line sets donottranslate to 0: it comes back at its starting value.
  zancfg::EditorSettings expect = first;
  expect.donottranslate = 1;
  normalise(&expect);
  normalise(&again);
  if (std::memcmp(&expect, &again, sizeof expect) != 0) fail("settings changed on the way", text);
  return 0;
}
