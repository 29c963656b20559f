/*
 * Checks the reading, writing and saving of the configuration file on in-memory file systems,
 * without touching a real disk or terminal. Text goes in through loadcfgfile and comes out through
 * savesettings, and joining the two shows what survives a load and save. The expected texts are
 * whole lines with CR LF, because their order and ends are part of what is checked. The save tests
 * share a fixture with one Editor and make its file system fail in chosen places to see that the
 * old file stays.
 */
#include "editor/cfgfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "testing/memory_console.h"
#include "testing/memory_files.h"
#include "translator/run/switchlang.h"

namespace zancfg {
namespace {

// Starts from fresh settings on every call, so no case sees what another one set. A failed load is
// reported here, and the settings are still returned so that the caller's own checks run too.
EditorSettings readtext(const std::string& bytes) {
  dosio::MemoryFileSystem fs;
  fs.files["c"] = bytes;
  EditorSettings s;
  std::string err;
  EXPECT_TRUE(loadcfgfile(fs, "c", &s, &err)) << err;
  return s;
}

// Calls savesettings directly, without the replacing that savecfgfile does. The writer takes over
// the sink and has to be closed before the bytes are looked at, since the close is also where a
// failed write would show.
std::string written(const EditorSettings& s) {
  dosio::MemoryFileSystem fs;
  std::string err;
  auto sink = fs.open_write("out", false, &err);
  dosio::TextWriter w(std::move(sink));
  savesettings(s, w);
  EXPECT_TRUE(w.close());
  return fs.files["out"];
}

// Lines joined with the CR LF the writer puts after each.
std::string crlf(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

using Field = int16_t EditorSettings::*;

// The pointer to member lets one table check many flags. It reaches int16_t fields only, so the
// title has a test of its own.
struct ReadCase {
  const char* line;
  Field field;
  int16_t value;
};

// A number setting as its line states it: the record holds the right
// margin one less, and zancfg shows and writes it as the line says.
struct NumberCase {
  const char* line;
  const char* setting;  // the number switch whose setting is looked at
  int16_t value;
};

// Each line is read alone over the starting values, so a case that expects the starting value
// shows that the line changed nothing: "/p " with a trailing blank leaves pagination at 0. Case
// does not matter, but blanks around a plain switch do.
TEST(CfgFileReader, AcceptedFormsOnly) {
  const ReadCase cases[] = {
      {"/p", &EditorSettings::pagination, 1},
      {"/P", &EditorSettings::pagination, 1},
      {"/p ", &EditorSettings::pagination, 0},
      {" /p", &EditorSettings::pagination, 0},
      {"/p\t", &EditorSettings::pagination, 0},
      {"/np", &EditorSettings::pagenumbering, 1},
      {"/u", &EditorSettings::format, 0},
      {"/f", &EditorSettings::format, 1},
      {"/1", &EditorSettings::grade1, 1},
      {"/q", &EditorSettings::quiet, 1},
      {"/sf", &EditorSettings::stripff, 1},
      {"/ppn=L", &EditorSettings::pp_flag, 1},
      {"/ppn=f", &EditorSettings::pp_flag, 2},
      {"/ppn=x", &EditorSettings::pp_flag, 0},
      {"/sc", &EditorSettings::stripcnt, 1},
      {"/tm", &EditorSettings::macros, 1},
      {"/tm=3", &EditorSettings::macros, 0},
      {"/bs", &EditorSettings::beep, 0},
      {"/nb", &EditorSettings::brackets, 0},
      {"/sg", &EditorSettings::stripgraphics, 1},
      {"/tp", &EditorSettings::header, 1},
      {"/TP", &EditorSettings::header, 1},
      {"/a", &EditorSettings::omode, 1},
      {"/o", &EditorSettings::omode, 0},
      {"/tc", &EditorSettings::t_columns, 1},
      {"/i", &EditorSettings::indent, 1},
      {"/ns", &EditorSettings::nostrip, 1},
      {"/w", &EditorSettings::pagewait, 1},
      {"/te", &EditorSettings::cmds, 1},
      {"/s", &EditorSettings::donottranslate, 1},
      // Switches zancfg does not write are not read either: the file it
      // saves must say what the file it read said.
      {"/u\r\n/f", &EditorSettings::format, 0},
      {"/q\r\n/v", &EditorSettings::quiet, 1},
      {"/w\r\n/cnt", &EditorSettings::pagewait, 1},
      {"/ls=3", &EditorSettings::linespacing, 1},
      {"/tm=3", &EditorSettings::t_margin, 0},
      {"/out", &EditorSettings::outdent, 0},
      {"/rtn", &EditorSettings::nolinefeed, 0},
  };
  for (const ReadCase& t : cases) {
    EditorSettings s = readtext(std::string(t.line) + "\r\n");
    EXPECT_EQ(s.*t.field, t.value) << '"' << t.line << '"';
  }
  // A number ends at the first character that does not belong to it, and a line without digits
  // leaves the starting value, as "/pl=x" leaves 25. A value too large for 16 bits wraps: 70000 -
  // 65536 = 4464. "/tsz=8" must not be taken for "/ts=", which stays at 2.
  const NumberCase numbers[] = {
      {"/pl=66", "/pl=", 66},      {"/pl=66abc", "/pl=", 66}, {"/pl= 66", "/pl=", 66},
      {"/pl=+7", "/pl=", 7},       {"/pl=", "/pl=", 25},      {"/pl=x", "/pl=", 25},
      {"/pl=-", "/pl=", 25},       {"/PL=40", "/pl=", 40},    {"/lm=-3", "/lm=", -3},
      {"/fn=70000", "/fn=", 4464}, {"/ms=3", "/ms=", 3},      {"/ts=3", "/ts=", 3},
      {"/tsz=8", "/tsz=", 8},      {"/tsz=8", "/ts=", 2},     {"/mb=0", "/mb=", 0},
      {"/rm=40", "/rm=", 40},      {"/ppl=60", "/ppl=", 60},  {"/rpt=0", "/rpt=", 0},
      {"/is=6", "/is=", 6},
  };
  for (const NumberCase& t : numbers) {
    EditorSettings s = readtext(std::string(t.line) + "\r\n");
    // Asks for the number as the line states it. The field itself would be one off for "/rm=40",
    // where the record holds 39.
    EXPECT_EQ(zan::switchnumber(s, t.setting), t.value) << '"' << t.line << '"';
  }
}

TEST(CfgFileReader, StartingValues) {
  EditorSettings s = readtext("");
  EXPECT_EQ(s.indentsize, 4);
  EXPECT_EQ(zan::switchnumber(s, "/rm="), 30);
  // Neither 0 ("/o") nor 1 ("/a"): with -1 the writer puts out no line for the mode.
  EXPECT_EQ(s.omode, -1);
  EXPECT_EQ(s.pp_length, 54);
  EXPECT_EQ(s.title[0], '\0');
}

// Titles are stored in lower case with their leading blanks. One that is empty or all blanks does
// not replace an earlier title, and a long one is cut to 127 characters.
TEST(CfgFileReader, Titles) {
  const struct {
    std::string text;
    std::string title;
  } cases[] = {
      {"/title=My Book\r\n", "my book"},
      {"/TITLE=  Two  Blanks\r\n", "  two  blanks"},
      {"/title=\r\n", ""},
      {"/title=   \r\n", ""},
      {"/title=first\r\n/title=\r\n", "first"},
      {"/title=first\r\n/title=second\r\n", "second"},
      {"/title=" + std::string(200, 'x') + "\r\n", std::string(127, 'x')},
  };
  for (const auto& t : cases) EXPECT_EQ(readtext(t.text).title, t.title) << t.text;
}

TEST(CfgFileReader, LinesOrderPiecesAndEnd) {
  // A later line wins; a line without a line end at the end counts.
  EXPECT_EQ(readtext("/pl=10\n/pl=20").pagelength, 20);
  // A line of 256 characters is read in pieces of 254; a switch that starts
  // the second piece is read, the first piece is junk.
  EditorSettings s = readtext(std::string(254, 'z') + "/q\r\n/p\r\n");
  // The 254 fillers end the first piece just before "/q". With one fewer the slash would fall into
  // the first piece and the switch would be lost. The "/p" after it shows that reading finds its
  // way back to the start of a line.
  EXPECT_EQ(s.quiet, 1);
  EXPECT_EQ(s.pagination, 1);
  // Ctrl-Z ends the file.
  s = readtext("/q\r\n\x1a/p\r\n");
  EXPECT_EQ(s.quiet, 1);
  EXPECT_EQ(s.pagination, 0);
}

// What untouched settings write: the number lines appear even at their starting values, while a
// flag appears only in the state its switch stands for. "/s" is here because donottranslate starts
// at 1. The save tests compare with this text as well.
const std::string kDefaultFile = crlf({"/fn=1", "/rm=30", "/lm=0", "/pl=25", "/ms=1", "/ts=2",
                                       "/mb=2", "/s", "/tsz=5", "/is=4", "/ppl=54", "/rpt=4"});

TEST(CfgFileWriter, StartingValuesWriteTwelveLines) {
  EXPECT_EQ(written(EditorSettings{}), kDefaultFile);
}

TEST(CfgFileWriter, EveryLineInOrder) {
  // Puts each setting below in a state that writes a line. For format, beep and brackets that is
  // 0, since "/u", "/bs" and "/nb" turn something off. The encoding and the braille form keep
  // their built-in values and so add nothing to the expected text.
  EditorSettings s;
  s.grade1 = 1;
  s.omode = 0;
  s.pagination = 1;
  s.pagenumbering = 1;
  s.pagenumber = 3;
  // Takes the number of the line and stores 39; assigning 40 to the field would write "/rm=41".
  zan::setswitchnumber(s, "/rm=", 40);
  s.l_margin = 2;
  s.pagelength = 24;
  s.header = 1;
  std::strcpy(s.title, "Book One");
  s.maxspace = 2;
  s.tabsize = 4;
  s.maxblank = 1;
  s.format = 0;
  s.cmds = 1;
  s.quiet = 1;
  s.stripff = 1;
  s.beep = 0;
  s.stripcnt = 1;
  s.macros = 1;
  s.stripgraphics = 1;
  s.donottranslate = 1;
  s.brackets = 0;
  s.t_columns = 1;
  s.tabstops = 8;
  s.pp_flag = 2;
  s.indent = 1;
  s.indentsize = 6;
  s.nostrip = 1;
  s.pagewait = 1;
  s.pp_length = 50;
  s.repeat_value = -2;
  EXPECT_EQ(written(s), crlf({"/1",      "/o",     "/p",     "/np", "/fn=3",
                              "/rm=40",  "/lm=2",  "/pl=24", "/tp", "/title=Book One",
                              "/ms=2",   "/ts=4",  "/mb=1",  "/u",  "/te",
                              "/q",      "/sf",    "/bs",    "/sc", "/tm",
                              "/sg",     "/s",     "/nb",    "/tc", "/tsz=8",
                              "/ppn=f",  "/i",     "/is=6",  "/ns", "/w",
                              "/ppl=50", "/rpt=-2"}));
  // The mode and the page-break flag have one line for each of their values, so the other value
  // must replace the line in the same place and not add a second one.
  s.omode = 1;
  s.pp_flag = 1;
  s.donottranslate = 0;
  std::string out = written(s);
  EXPECT_EQ(out.find("/o\r\n"), std::string::npos);
  // rfind from position 0 can match only at the very start, so this checks how the text begins.
  EXPECT_EQ(out.rfind("/1\r\n/a\r\n/p\r\n", 0), 0u);
  EXPECT_NE(out.find("/tsz=8\r\n/ppn=l\r\n/i\r\n"), std::string::npos);
  // The CR LF in the search keeps "/sf", "/sc" and "/sg" from counting as "/s".
  EXPECT_EQ(out.find("/s\r\n"), std::string::npos);
}

TEST(CfgFileWriter, TitleStaysOneLine) {
  EditorSettings s;
  // The literal is split because "\x1ad" would be read as one longer hex escape. Left in the
  // title, the line ends would break the line in two and the Ctrl-Z would end the file on the next
  // load.
  std::strcpy(s.title,
              "a\nb\rc\x1a"
              "d");
  std::string out = written(s);
  EXPECT_NE(out.find("/title=a b c d\r\n"), std::string::npos);
  EXPECT_EQ(readtext(out).title, std::string("a b c d"));
}

TEST(CfgFileWriter, LoadAndSaveKeepsOnlyKnownForms) {
  const std::string in =
      "/W\r\n@comment\r\n/title=  Mixed Case\r\n/bogus\r\n/ppn=F\r\n/a\r\n\r\n/pl=60 lines\r\n"
      "/ls=2\r\n/q \r\n/rpt=6\r\n";
  // "/q " is dropped for its trailing blank, "/pl=60 lines" is kept as 60, and "/W" and "/ppn=F"
  // come back in lower case. The lines follow the writer's order, not that of the input.
  EXPECT_EQ(written(readtext(in)),
            crlf({"/a", "/fn=1", "/rm=30", "/lm=0", "/pl=60", "/title=  mixed case", "/ms=1",
                  "/ts=2", "/mb=2", "/s", "/tsz=5", "/ppn=f", "/is=4", "/w", "/ppl=54", "/rpt=6"}));
}

// The text's encoding and the braille's form survive a load and save;
// their built-in values write no line, so a file without them is saved as
// before.
TEST(CfgFileWriter, KeepsTheEncodingAndTheBrailleForm) {
  const std::string out = written(readtext("/ENC=LATIN1\r\n/brl=unicode\r\n"));
  EXPECT_NE(out.find("/enc=latin1\r\n/brl=unicode\r\n"), std::string::npos) << out;
  for (const char* line : {"/enc=utf8", "/enc=cp437", "/enc=raw"})
    EXPECT_NE(written(readtext(std::string(line) + "\r\n")).find(std::string(line) + "\r\n"),
              std::string::npos)
        << line;
  EXPECT_EQ(written(readtext("/enc=auto\r\n/brl=ascii\r\n")).find("/enc"), std::string::npos);
}

// The editor is built with references to the console and the file system, so both must be declared
// before it. The tests never load the file, so a save writes the starting values.
struct SaveTest : ::testing::Test {
  con::MemoryConsole c;
  dosio::MemoryFileSystem fs;
  Editor e{c, fs, "zan.cfg"};
  // The first name the save tries for its temporary file. It holds the process id, so it has to be
  // put together at run time.
  std::string tmpname = "zan.cfg.tmp-" + std::to_string(getpid());
};

TEST_F(SaveTest, ReplacesTheFileAndLeavesNoTemporary) {
  fs.files["zan.cfg"] = "/q\r\n";
  std::string err;
  ASSERT_TRUE(savecfgfile(e, &err)) << err;
  EXPECT_EQ(fs.files["zan.cfg"], kDefaultFile);
  EXPECT_EQ(fs.files.size(), 1u);
}

TEST_F(SaveTest, DoesNotOverwriteAFileInTheTemporaryName) {
  fs.files["zan.cfg"] = "/q\r\n";
  fs.files[tmpname] = "someone else's";
  // The second name is taken as well, this time by a directory, so the save has to go on to a
  // third.
  fs.dirs.insert(tmpname + "-1");
  std::string err;
  ASSERT_TRUE(savecfgfile(e, &err)) << err;
  EXPECT_EQ(fs.files[tmpname], "someone else's");
  EXPECT_EQ(fs.files["zan.cfg"], kDefaultFile);
  EXPECT_EQ(fs.files.size(), 2u) << "the new file went under a third name and took the old's";
}

TEST_F(SaveTest, FailuresLeaveTheOldFile) {
  const struct {
    // -1 refuses the opening, and other values let that many bytes through first. 20 stops part
    // way, as the first three default lines alone take 7 + 8 + 7 = 22 bytes.
    int64_t fail_after;
    const char* report;
  } cases[] = {
      {-1, "zan.cfg: Permission denied"},
      {0, "zan.cfg: No space left on device"},
      {20, "zan.cfg: No space left on device"},
  };
  for (const auto& t : cases) {
    fs.files = {{"zan.cfg", "/q\r\n"}};
    fs.fail_write_after["zan.cfg"] = t.fail_after;
    std::string err;
    EXPECT_FALSE(savecfgfile(e, &err));
    EXPECT_EQ(err, t.report);
    // Comparing the whole map also shows that no temporary file was left behind.
    EXPECT_EQ(fs.files, (std::map<std::string, std::string>{{"zan.cfg", "/q\r\n"}}));
  }
}

// A device is no file to edit: it is refused when it is opened and, should
// it come to that, at the save, and nothing is written to it.
TEST_F(SaveTest, DeviceIsRefused) {
  EditorSettings s;
  std::string err;
  EXPECT_FALSE(loadcfgfile(fs, "prn", &s, &err));
  EXPECT_EQ(err, "prn: Not a regular file");
  e.cfgpath = "prn";
  EXPECT_FALSE(savecfgfile(e, &err));
  EXPECT_EQ(err, "prn: Not a regular file");
  EXPECT_TRUE(fs.devices.empty());
  EXPECT_TRUE(fs.files.empty());
}

// A file whose every line is foreign to zancfg is marked, so that the
// save asks first; a file of settings, an empty one and a new one are not.
TEST(CfgFileLoad, MarksAFileWithNothingRecognised) {
  const struct {
    // As a C string the binary sample ends at its first zero byte, so the file gets the seven
    // bytes before it.
    const char* bytes;
    bool unrecognised;
  } cases[] = {
      {"Dear Sam,\nthank you for the books.\n", true},
      {"\x7f"
       "ELF\x02\x01\x01\0\0\0",
       true},
      {"/bogus\n@comment\n", true},
      {"/rm=30\n", false},
      {"some text\n/p\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    dosio::MemoryFileSystem fs;
    fs.files["f.cfg"] = c.bytes;
    EditorSettings s;
    std::string err;
    // Starts as the opposite of what is expected, so a load that never sets the flag fails the
    // check.
    bool unrecognised = !c.unrecognised;
    ASSERT_TRUE(loadcfgfile(fs, "f.cfg", &s, &err, &unrecognised)) << err;
    EXPECT_EQ(unrecognised, c.unrecognised) << c.bytes;
  }
  dosio::MemoryFileSystem fs;
  EditorSettings s;
  std::string err;
  bool unrecognised = true;
  ASSERT_TRUE(loadcfgfile(fs, "new.cfg", &s, &err, &unrecognised));
  EXPECT_FALSE(unrecognised);
}

TEST(CfgFileLoad, CreatesAMissingFileAndReportsFailures) {
  dosio::MemoryFileSystem fs;
  EditorSettings s;
  std::string err;
  ASSERT_TRUE(loadcfgfile(fs, "new.cfg", &s, &err)) << err;
  EXPECT_EQ(fs.files.at("new.cfg"), "");

  fs.dirs.insert("adir");
  EXPECT_FALSE(loadcfgfile(fs, "adir", &s, &err));
  EXPECT_EQ(err, "adir: Is a directory");

  fs.fail_write_after["locked.cfg"] = -1;
  EXPECT_FALSE(loadcfgfile(fs, "locked.cfg", &s, &err));
  EXPECT_EQ(err, "locked.cfg: Permission denied");

  // A read that fails part way must not pass for the whole file.
  fs.files["bad.cfg"] = "/q\r\n/p\r\n";
  // The error comes right after "/q\r\n", at a clean line end, where the part already read could
  // pass for a complete file.
  fs.fail_read_after["bad.cfg"] = 4;
  EXPECT_FALSE(loadcfgfile(fs, "bad.cfg", &s, &err));
  EXPECT_EQ(err, "bad.cfg: Input/output error");
}

}  // namespace
}  // namespace zancfg
