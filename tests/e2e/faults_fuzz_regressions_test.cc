// Inputs the fuzz targets found, kept as tests of the behaviour they broke.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dosio/textwriter.h"
#include "editor/cfgfile.h"
#include "testing/memory_files.h"

namespace {

zancfg::EditorSettings load(const std::string& bytes) {
  dosio::MemoryFileSystem fs;
  fs.files["zan.cfg"] = bytes;
  zancfg::EditorSettings s;
  std::string err;
  EXPECT_TRUE(zancfg::loadcfgfile(fs, "zan.cfg", &s, &err)) << err;
  return s;
}

std::string saved(const zancfg::EditorSettings& s) {
  dosio::MemoryFileSystem fs;
  std::string err;
  dosio::TextWriter w(fs.open_write("out.cfg", false, &err));
  zancfg::savesettings(s, w);
  EXPECT_TRUE(w.close());
  return fs.files["out.cfg"];
}

// fuzz_cfgreader: a title line whose first non-blank stands beyond the 127
// characters a title keeps gave a title of blanks alone, which zancfg saved
// and then did not read back.  Such a line is no title, like one of blanks.
TEST(FuzzRegressions, TitleWhoseTextStartsPastWhatIsKept) {
  const struct {
    std::string line;
    std::string title;
  } cases[] = {
      {"/title=" + std::string(130, ' ') + "x\r\n", ""},
      {"/title=" + std::string(127, ' ') + "x\r\n", ""},
      {"/title=" + std::string(126, ' ') + "x\r\n", std::string(126, ' ') + "x"},
      {"/title=  \r\n/title=" + std::string(200, ' ') + "\xb2tl=T\r\n", ""},
  };
  for (const auto& c : cases) {
    zancfg::EditorSettings s = load(c.line);
    EXPECT_EQ(std::string(s.title), c.title) << c.line.size();
    zancfg::EditorSettings again = load(saved(s));
    EXPECT_EQ(std::string(again.title), std::string(s.title)) << c.line.size();
  }
}

}  // namespace
