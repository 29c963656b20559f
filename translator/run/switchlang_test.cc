#include "translator/run/switchlang.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dosio/textwriter.h"
#include "testing/memory_files.h"

namespace zan {
namespace {

TEST(SwitchNumber, ReadsAsSixteenBitPercentD) {
  const struct {
    const char* text;
    bool read;
    int16_t value;
  } cases[] = {
      {"5", true, 5},          {" \t-3", true, -3},     {"+7 pages", true, 7},
      {"007", true, 7},        {"70000", true, 4464},   {"-32768", true, -32768},
      {"32768", true, -32768}, {"-32769", true, 32767}, {"", false, 0},
      {"x5", false, 0},        {"-", false, 0},         {"+ 5", false, 0},
      {"\n5", false, 0},
  };
  for (const auto& c : cases) {
    int16_t n = 99;
    EXPECT_EQ(readnumber(c.text, &n), c.read) << '"' << c.text << '"';
    EXPECT_EQ(n, c.read ? c.value : 99) << '"' << c.text << '"';
  }
}

// A line that states each switch, with a number and text after it for a
// number switch.
std::string lineof(const Switch& sw) {
  return sw.kind == SwitchKind::kNumber ? std::string(sw.text) + "12 and more" : sw.text;
}

// The order of the table decides nothing: an entry placed before another
// that also matches the other's lines would take them from it.
TEST(SwitchTable, EverySwitchIsFoundByItsOwnLine) {
  for (const Switch& sw : kSwitches) {
    if (sw.kind == SwitchKind::kTitle) continue;
    const std::string line = lineof(sw);
    int16_t n = 0;
    EXPECT_EQ(findswitch(line.c_str(), &n), &sw) << line;
    EXPECT_EQ(n, sw.kind == SwitchKind::kNumber ? 12 : 0) << line;
  }
  int16_t n = 0;
  for (const char* none : {"/title=x", "/p ", "/pl=", "/tm=x", "/ppn=", "/", ""})
    EXPECT_EQ(findswitch(none, &n), nullptr) << '"' << none << '"';
}

// What the writer wrote, read back line by line through the same table as
// zancfg reads it.
Settings readback(const std::string& dos_text) {
  Settings s;
  std::size_t at = 0;
  for (std::size_t end; (end = dos_text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = dos_text.substr(at, end - at);
    if (line.rfind(kTitleSwitch, 0) == 0) {
      std::snprintf(s.title, sizeof s.title, "%s", line.c_str() + kTitleSwitchLen);
      continue;
    }
    int16_t n = 0;
    const Switch* sw = findswitch(line.c_str(), &n);
    EXPECT_NE(sw, nullptr) << "written but not a switch: " << line;
    if (sw) {
      EXPECT_NE(sw->saved_at, 0) << "written but not read back: " << line;
      applyswitch(s, *sw, n);
    }
  }
  EXPECT_EQ(at, dos_text.size()) << "a line without its line end";
  return s;
}

std::string written(const Settings& s) {
  dosio::MemoryFileSystem fs;
  std::string err;
  dosio::TextWriter w(fs.open_write("out", false, &err));
  writeswitches(s, w);
  EXPECT_TRUE(w.close());
  return fs.files["out"];
}

// Each setting the writer carries comes back from its line as it was,
// also where the record holds it otherwise than the line states it (the
// right margin one less, the page length unsigned) and at the ends of the
// 16-bit range.
TEST(SwitchTable, WrittenLinesReadBackToTheSameSettings) {
  for (const Switch& sw : kSwitches) {
    if (sw.saved_at == 0) continue;
    switch (sw.kind) {
      case SwitchKind::kPlain: {
        Settings s;
        applyswitch(s, sw, 0);
        const std::string text = written(s);
        EXPECT_NE(text.find(std::string(sw.text) + "\r\n"), std::string::npos) << text;
        EXPECT_EQ(sw.field.get(readback(text)), sw.value) << sw.text;
        break;
      }
      case SwitchKind::kNumber:
        for (int16_t v : {int16_t{-32768}, int16_t{-1}, int16_t{0}, int16_t{7}, int16_t{32767}}) {
          Settings s;
          setswitchnumber(s, sw.text, v);
          EXPECT_EQ(switchnumber(s, sw.text), v) << sw.text;
          const std::string text = written(s);
          EXPECT_NE(text.find(std::string(sw.text) + std::to_string(v) + "\r\n"), std::string::npos)
              << text;
          EXPECT_EQ(switchnumber(readback(text), sw.text), v) << sw.text << v;
        }
        break;
      case SwitchKind::kTitle: {
        Settings s;
        std::strcpy(s.title, "A Title");
        EXPECT_STREQ(readback(written(s)).title, "A Title");
        break;
      }
    }
  }
}

TEST(SwitchTable, SettingsHeldOtherwiseThanTheirLines) {
  Settings s;
  EXPECT_EQ(switchnumber(s, "/rm="), 31);  // a margin of 30 is what "/rm=31" gives
  setswitchnumber(s, "/rm=", 40);
  EXPECT_EQ(s.r_margin, 39);
  setswitchnumber(s, "/pl=", -1);
  EXPECT_EQ(s.pagelength, 65535);
  EXPECT_EQ(switchnumber(s, "/pl="), -1);
  setswitchnumber(s, "/rpt=", 0);
  EXPECT_EQ(s.philter, 0);
  setswitchnumber(s, "/rpt=", 3);
  EXPECT_EQ(s.philter, 1);
}

}  // namespace
}  // namespace zan
