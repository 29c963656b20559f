// The default configuration and exceptions files: which directories are
// searched, and that the first file found is the only one used.
#include "translator/run/locations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "translator/run/test_run.h"
#include "translator/run/translation_run.h"

namespace zan {
namespace {

using Dirs = std::vector<std::string>;

TEST(ConfigDirs, UserDirectoryThenTheSystems) {
  const std::optional<std::string> none;
  const struct {
    std::optional<std::string> xdg, home;
    Dirs dirs;
  } cases[] = {
      {std::string("/x/conf"), std::string("/home/u"), {"/x/conf/zanmark/", "/etc/zanmark/"}},
      {std::string("/x/conf/"), none, {"/x/conf/zanmark/", "/etc/zanmark/"}},
      // Unset, empty or relative: the default under HOME.
      {none, std::string("/home/u"), {"/home/u/.config/zanmark/", "/etc/zanmark/"}},
      {std::string(""), std::string("/home/u/"), {"/home/u/.config/zanmark/", "/etc/zanmark/"}},
      {std::string("conf"), std::string("/home/u"), {"/home/u/.config/zanmark/", "/etc/zanmark/"}},
      // No home at all: only the system's directory.
      {none, none, {"/etc/zanmark/"}},
      {none, std::string(""), {"/etc/zanmark/"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(config_dirs(c.xdg, c.home, "/etc/zanmark"), c.dirs)
        << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
  EXPECT_EQ(system_config_dir().back(), '/');
}

TEST(ConfigDirs, ThePlacesInOrder) {
  TestRun t;
  t.z.plat.cfgdirs = {"/home/u/.config/zanmark/", "/etc/zanmark/"};
  EXPECT_EQ(search_path(t.z.plat, "zan.xpt"),
            (Dirs{"/prog/zan.xpt", "/home/u/.config/zanmark/zan.xpt", "/etc/zanmark/zan.xpt"}));
}

// A whole run on memory files, with zan.cfg (each setting its own left
// margin) and zan.xpt (each giving its own braille for "fox") in some of
// the three places.  Only the first found counts; the others are not read
// at all, so their settings never mix.
TEST(DefaultFiles, FirstFoundWins) {
  const std::string prog = "/prog/", user = "/home/u/.config/zanmark/", sys = "/etc/zanmark/";
  const struct {
    Dirs cfg, xpt;  // where the files are
    std::vector<std::string> args;
    std::string braille;
  } cases[] = {
      {{}, {}, {}, "fox dog\r\n\r\n"},
      {{sys}, {sys}, {}, "   sys dog\r\n\r\n"},
      {{user, sys}, {user, sys}, {}, "  user dog\r\n\r\n"},
      // A file beside the program wins, as it always did.
      {{prog, user, sys}, {prog, user, sys}, {}, " prog dog\r\n\r\n"},
      {{prog, sys}, {user, sys}, {}, " user dog\r\n\r\n"},
      // Each file is found on its own.
      {{sys}, {prog}, {}, "   prog dog\r\n\r\n"},
      // An "@" argument that opens stops the search; one that does not
      // open lets it go on.
      {{user, sys}, {}, {"@/my.cfg"}, "    fox dog\r\n\r\n"},
      {{sys}, {}, {"@/none.cfg"}, "   fox dog\r\n\r\n"},
  };
  const struct {
    std::string dir, margin, xpt;
  } files[] = {{prog, "/lm=1", "fox=prog"}, {user, "/lm=2", "fox=user"}, {sys, "/lm=3", "fox=sys"}};
  for (const auto& c : cases) {
    TestRun t;
    t.z.plat.cfgdirs = {user, sys};
    for (const auto& f : files) {
      for (const std::string& d : c.cfg)
        if (d == f.dir) t.fs.files[d + "zan.cfg"] = f.margin + "\n";
      for (const std::string& d : c.xpt)
        if (d == f.dir) t.fs.files[d + "zan.xpt"] = f.xpt + "\n";
    }
    t.fs.files["/my.cfg"] = "/lm=4\n";
    t.fs.files["in.txt"] = "fox dog\n";
    t.z.argv = {"zan", "in.txt", "run.brl", "/q"};
    t.z.argv.insert(t.z.argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(zanmain(t.z), 0);
    EXPECT_EQ(t.fs.files["run.brl"], c.braille)
        << c.cfg.size() << " cfg, " << c.xpt.size() << " xpt, " << c.args.size() << " args";
  }
}

// With "ZAN" naming a file that is missing, no default file is read at all:
// neither beside the program nor the user's nor the system's.
TEST(DefaultFiles, MissingZanVariableSkipsTheWholeSearch) {
  TestRun t;
  t.z.plat.cfgdirs = {"/home/u/.config/zanmark/", "/etc/zanmark/"};
  t.z.plat.has_env_zan = true;
  t.z.plat.env_zan = "/none.cfg";
  t.fs.files["/home/u/.config/zanmark/zan.cfg"] = "/lm=2\n";
  t.fs.files["/etc/zanmark/zan.cfg"] = "/lm=3\n";
  t.fs.files["in.txt"] = "dog\n";
  t.z.argv = {"zan", "in.txt", "run.brl", "/q"};
  EXPECT_EQ(zanmain(t.z), 0);
  EXPECT_EQ(t.fs.files["run.brl"], "dog\r\n\r\n");
  EXPECT_EQ(t.errout, "/none.cfg: No such file or directory\n");
}

// A place that holds something unreadable (here a directory) is passed over
// for the next one.
TEST(DefaultFiles, UnreadablePlaceIsPassedOver) {
  TestRun t;
  t.z.plat.cfgdirs = {"/home/u/.config/zanmark/", "/etc/zanmark/"};
  t.fs.dirs.insert("/home/u/.config/zanmark/zan.cfg");
  t.fs.files["/etc/zanmark/zan.cfg"] = "/lm=3\n";
  t.fs.files["in.txt"] = "dog\n";
  t.z.argv = {"zan", "in.txt", "run.brl", "/q"};
  EXPECT_EQ(zanmain(t.z), 0);
  EXPECT_EQ(t.fs.files["run.brl"], "   dog\r\n\r\n");
  EXPECT_EQ(t.errout, "");
}

}  // namespace
}  // namespace zan
