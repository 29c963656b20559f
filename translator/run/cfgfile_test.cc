#include "translator/run/cfgfile.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/run/test_run.h"

namespace zan {
namespace {

// Applies the bytes as a configuration file.
void applycfg(TestRun& t, const std::string& bytes) {
  t.fs.files["test.cfg"] = bytes;
  std::string err;
  dosio::TextReader fp(t.fs.open_read("test.cfg", &err));
  cfgfilehandler(t.z, fp);
}

TEST(CfgFile, LinesAreLoweredAndAppliedInOrder) {
  TestRun t;
  applycfg(t, "/TP\r\n/Title=Mixed Case\r\n/q\r\n/v\r\n/rm=21\n/rm=41\n");
  EXPECT_EQ(t.z.set.header, 1);
  EXPECT_STREQ(t.z.set.title, "mixed case");
  EXPECT_EQ(t.z.set.quiet, 0);
  EXPECT_EQ(t.z.set.r_margin, 40);
  EXPECT_EQ(t.console.bells, 0);
}

TEST(CfgFile, EmptyLinesAtLinesAndAMissingLastLineFeed) {
  TestRun t;
  applycfg(t, "\n@other.cfg\n\n/pl=40 page length for the embosser\n/p");
  EXPECT_EQ(t.z.set.pagelength, 40);
  EXPECT_EQ(t.z.set.pagination, 1);
  EXPECT_EQ(t.console.transcript, "");
}

TEST(CfgFile, EmptyFileSetsNothing) {
  TestRun t;
  applycfg(t, "");
  EXPECT_EQ(t.console.transcript, "");
  EXPECT_EQ(t.z.set.format, 1);
}

// A line of blanks and a plain switch with a trailing blank are no switches:
// each is reported, a key is read, and reading goes on.
TEST(CfgFile, WrongLinesAreReportedAndReadingGoesOn) {
  TestRun t;
  t.console.type("xy");
  applycfg(t, "   \n/p \n/u\n");
  EXPECT_NE(t.console.transcript.find("Unknown switch '   '"), std::string::npos);
  EXPECT_NE(t.console.transcript.find("Unknown switch '/p '"), std::string::npos);
  EXPECT_EQ(t.console.bells, 2);
  EXPECT_TRUE(t.console.keys.empty());
  EXPECT_EQ(t.z.set.pagination, 0);
  EXPECT_EQ(t.z.set.format, 0);
}

// A line longer than 254 characters is read in pieces of 254.
TEST(CfgFile, LongLineIsReadInPiecesOf254) {
  TestRun t;
  std::string first = "/lm=3" + std::string(249, ' ');  // 254 characters
  applycfg(t, first + "/p\n");
  EXPECT_EQ(t.z.set.l_margin, 3);    // number switch: the blanks after it are ignored
  EXPECT_EQ(t.z.set.pagination, 1);  // the second piece is a line of its own
  EXPECT_EQ(t.console.bells, 0);

  TestRun u;
  applycfg(u, std::string(300, 'x') + "\n");
  EXPECT_EQ(u.console.bells, 2);
  EXPECT_NE(u.console.transcript.find("'" + std::string(254, 'x') + "'"), std::string::npos);
  EXPECT_NE(u.console.transcript.find("'" + std::string(46, 'x') + "'"), std::string::npos);
}

}  // namespace
}  // namespace zan
