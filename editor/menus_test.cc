/*
 * Drives each menu with keys queued beforehand on a memory console, then checks what is left: the
 * screen rows, the transcript, the bell count, the settings and the memory file. The keys go in
 * first, since a menu's loop returns only when a key ends it or the keys run out. The screen holds
 * just the last state, so text that has since been overwritten is sought in the transcript. On/off
 * items share one check, checkflags, fed by tables. An editor whose keys ran out is not used
 * again, because getkey keeps keys_gone set.
 */
#include "editor/menus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"
#include "translator/run/switchlang.h"

namespace zancfg {
namespace {

constexpr uint16_t kEsc = con::kKeyEscape;
// Typed digits overwrite from the first place of a number field, so a shorter number would leave
// old digits behind it: 8 over 25 gives 85. This key cuts the field from the cursor on, which at
// the start is the whole of it.
constexpr uint16_t kCtrlEnd = con::extended(con::kScanCtrlEnd);
constexpr uint16_t kUp = con::extended(con::kScanUp);
constexpr uint16_t kF2 = con::extended(con::kScanF2);

// The cast keeps a character above 127 from turning negative where char is signed.
uint16_t ch(char c) { return con::key_for_char(static_cast<unsigned char>(c)); }

using Field = int16_t EditorSettings::*;

// How many times a screen with this banner was drawn.
int drawn_in(const std::string& transcript, const std::string& banner) {
  int n = 0;
  // The search goes on after the banner just found. An empty banner would never move it forward,
  // so the loop would not end.
  for (std::size_t at = 0; (at = transcript.find(banner, at)) != std::string::npos;
       at += banner.size())
    ++n;
  return n;
}

// Members are built in the order they stand, so c and fs come before e, which is made over them.
struct MenuTest : ::testing::Test {
  con::MemoryConsole c;
  dosio::MemoryFileSystem fs;
  Editor e{c, fs, "zan.cfg"};

  // Queues key codes rather than text, which also serves extended keys such as the arrows.
  void keys(const std::vector<uint16_t>& ks) {
    for (uint16_t k : ks) c.press(k);
  }
  // Counts in the transcript, so a screen that was later overwritten still counts.
  int drawn(const std::string& banner) const { return drawn_in(c.transcript, banner); }
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// ------------------------------------------------------------ main menu

TEST_F(MenuTest, MainMenuScreen) {
  showmainmenu(e);
  // The banner with its closing blank is 30 characters long, so centred in 80 columns it has (80 -
  // 30) / 2 = 25 blanks on its left, as center reckons it.
  EXPECT_EQ(c.row(2), blanks(25) + "Zanmark Configuration Program " + blanks(25));
  EXPECT_EQ(c.row_trimmed(4), blanks(30) + "M A I N   M E N U");
  // The corners are the codes drawbox uses. Between columns 14 and 66 lie 66 - 14 - 1 = 51 line
  // characters.
  EXPECT_EQ(c.cell(14, 5), 218);
  EXPECT_EQ(c.cell(66, 5), 191);
  EXPECT_EQ(c.cell(14, 15), 192);
  EXPECT_EQ(c.cell(66, 15), 217);
  EXPECT_EQ(c.text_at(15, 5, 51), std::string(51, '\xc4'));
  const char* items[] = {"g = general options", "p = page layout options",
                         "s = save changes and exit", "t = translator options",
                         "x = exit this program without saving changes"};
  for (int i = 0; i < 5; ++i) {
    std::string want = std::string("\xb3") + blanks(4) + items[i];
    // The left frame, four blanks and the text are filled up to 52 characters; the right frame
    // makes 53, the width from column 14 to column 66.
    want.resize(52, ' ');
    EXPECT_EQ(c.text_at(14, 7 + i, 53), want + "\xb3") << items[i];
  }
  EXPECT_EQ(c.row_trimmed(6), blanks(13) + "\xb3" + blanks(51) + "\xb3");
  EXPECT_EQ(c.row_trimmed(23), "Enter the letter which corisponds to the selection you desire.");
  EXPECT_EQ(c.row_trimmed(24), "");
}

TEST_F(MenuTest, MainMenuKeysThatAreNoItems) {
  // "j" does nothing at all; an extended key rings; neither redraws.  Then
  // "x" and a key other than Escape leave.
  keys({ch('j'), kUp, ch('x'), ch('n')});
  EXPECT_EQ(mainmenu(e), MenuEnd::kLeft);
  // The arrow's bell is the only one: "j" is passed over in silence here, while the sub-menus ring
  // for it.
  EXPECT_EQ(c.bells, 1);
  EXPECT_EQ(drawn("M A I N"), 1);
  EXPECT_TRUE(fs.files.empty()) << "leaving without saving writes nothing";
}

TEST_F(MenuTest, ExitPromptEscapeReturnsToTheMenu) {
  fs.files["zan.cfg"] = "/q\r\n";
  keys({ch('x'), kEsc});
  // The keys run out at the menu after the Escape: the prompt row is cleared
  // and nothing is saved.
  EXPECT_EQ(mainmenu(e), MenuEnd::kKeysGone);
  // Looked for in the transcript because row 25 has been cleared by now.
  EXPECT_NE(c.transcript.find("Press <esc> to cancel, any other key to exit: "), std::string::npos);
  EXPECT_EQ(c.row_trimmed(25), "");
  EXPECT_EQ(drawn("M A I N"), 1);
  EXPECT_EQ(fs.files["zan.cfg"], "/q\r\n");

  // An arrow key at the prompt is one key, and it ends the run.
  con::MemoryConsole c2;
  // The first editor cannot go on from here: its keys_gone is set, and getkey then answers with
  // Escape without reading the console.
  Editor e2{c2, fs, "zan.cfg"};
  c2.press(ch('X'));
  c2.press(kUp);
  c2.type("g");  // would be read if the arrow counted as two keys
  EXPECT_EQ(mainmenu(e2), MenuEnd::kLeft);
  EXPECT_EQ(c2.row_trimmed(25), "Press <esc> to cancel, any other key to exit:");
  // The "g" is still waiting, so the run ended without reading it.
  EXPECT_EQ(c2.keys.size(), 1u);
  EXPECT_EQ(fs.files["zan.cfg"], "/q\r\n");
}

TEST_F(MenuTest, SaveWritesTheFileAndEnds) {
  fs.files["zan.cfg"] = "/bogus\r\n";
  // Turns quiet mode on in the general menu, goes back to the main menu with "x" and saves with
  // "S".
  keys({ch('g'), ch('q'), ch('2'), ch('x'), ch('S')});
  EXPECT_EQ(mainmenu(e), MenuEnd::kSaved);
  EXPECT_EQ(c.row_trimmed(24), "Saving, please wait...");
  // The save replaces the whole file with the editor's settings. The old line was never loaded, as
  // this editor is built without reading the file, so it is gone; "/q" comes from the key "2".
  EXPECT_EQ(fs.files["zan.cfg"],
            "/fn=1\r\n/rm=30\r\n/lm=0\r\n/pl=25\r\n/ms=1\r\n/ts=2\r\n/mb=2\r\n/q\r\n/s\r\n"
            "/tsz=5\r\n/is=4\r\n/ppl=54\r\n/rpt=4\r\n");
  EXPECT_EQ(fs.files.size(), 1u);
}

TEST_F(MenuTest, SaveFailureReportsAndGoesBackToTheMenu) {
  fs.files["zan.cfg"] = "/q\r\n";
  fs.fail_write_after["zan.cfg"] = 5;
  // "s" fails; any key; the menu again, not redrawn; then the user leaves.
  keys({ch('s'), kF2, ch('x'), ch('y')});
  EXPECT_EQ(mainmenu(e), MenuEnd::kLeft);
  // A failed save has to leave the old contents whole, not a cut-off new version.
  EXPECT_EQ(fs.files.at("zan.cfg"), "/q\r\n");
  EXPECT_EQ(fs.files.size(), 1u) << "the half-written new file is left";
  // The one bell is the "\a" in the report; F2 merely answers "Press any key".
  EXPECT_EQ(c.bells, 1);
  EXPECT_EQ(drawn("M A I N"), 1);
  EXPECT_NE(c.transcript.find(
                "Saving, please wait... \a\nzan.cfg: No space left on device\nPress any key:  "),
            std::string::npos)
      << c.transcript;
  // The report's line end on the bottom row scrolled the screen by one.
  EXPECT_EQ(c.row_trimmed(23), "Saving, please wait...");
  EXPECT_EQ(c.row_trimmed(24), "zan.cfg: No space left on device");
  EXPECT_EQ(c.row_trimmed(25), "Press <esc> to cancel, any other key to exit:");

  // The user may try again, as often as it fails.
  con::MemoryConsole c2;
  Editor e2{c2, fs, "zan.cfg"};
  // Each blank answers the report of one failed save. Enter is then the "other key" that leaves
  // after "x".
  c2.type("s s s x\r");
  EXPECT_EQ(mainmenu(e2), MenuEnd::kLeft);
  EXPECT_EQ(c2.bells, 3);
  EXPECT_EQ(fs.files.at("zan.cfg"), "/q\r\n");
  EXPECT_EQ(fs.files.size(), 1u);
}

TEST_F(MenuTest, KeysRunningOutEndTheRunWithoutSaving) {
  // In each place that waits for a key.
  const std::vector<uint16_t> scripts[] = {
      {},
      {ch('g')},
      {ch('g'), ch('q')},
      {ch('p'), ch('n'), ch('5')},
      {ch('p'), ch('s')},
      {ch('p'), ch('t'), ch('a')},
      {ch('t')},
      {ch('s')},
      {ch('x')},
  };
  // Each script gets its own console, files and editor, as every one of these runs ends with the
  // keys gone.
  for (const auto& script : scripts) {
    con::MemoryConsole mc;
    dosio::MemoryFileSystem mfs;
    mfs.files["zan.cfg"] = "/q\r\n";
    // The save has to fail: with the script "s" alone, a good save would end the run with kSaved,
    // while the failure report goes on to wait for a key that never comes.
    mfs.fail_write_after["zan.cfg"] = 0;
    Editor ed{mc, mfs, "zan.cfg"};
    for (uint16_t k : script) mc.press(k);
    EXPECT_EQ(mainmenu(ed), MenuEnd::kKeysGone) << script.size() << " keys";
    EXPECT_EQ(mfs.files.at("zan.cfg"), "/q\r\n");
    // The script p, n, 5 has "55" in the field when the keys end, but without Enter the setting
    // stays 25.
    EXPECT_EQ(ed.set.pagelength, 25);
  }
}

// ------------------------------------------------------------ general options

TEST_F(MenuTest, GeneralOptionsScreen) {
  e.set.grade1 = 1;
  e.set.pagewait = 1;
  keys({ch('x')});
  dogeneral(e);
  EXPECT_EQ(c.row_trimmed(2), "Zanmark Configuration Program");
  EXPECT_EQ(c.row_trimmed(4), blanks(25) + "G E N E R A L   O P T I O N S");
  EXPECT_EQ(c.row_trimmed(5), "");
  const char* lines[] = {
      "  1 = grade 1 braille translation current is on",
      "  b = beep supress while in quiet mode current is off",
      "  f = format output text current is on",
      "  m = translator macros current is off",
      "  q = quiet mode current is off",
      "  t = tilde commands current is off",
      "  x = exit to main menu",
      "  w = wait for a key after each page current is on",
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.row_trimmed(6 + i), lines[i]);
  EXPECT_EQ(c.row_trimmed(24), "Enter the letter of your selection.");
  EXPECT_EQ(c.bells, 0);
}

// One on/off item of a sub-menu, as checkflags tries it out.
struct FlagItem {
  char key;
  // A pointer to member, so that one check can set and read a different setting for each item.
  Field field;
  int row;        // where the item's line stands
  bool inverted;  // shown "on" when the setting is 0
  // The prompt has its own wording, which may differ from the item's line: "beep supress while in
  // quiet mode" is asked as "supressbeep in quiet mode".
  const char* prompt;
};

// Turns each item on with "2", then off with "1", and checks the setting,
// the line shown after the redraw and the prompt used.
void checkflags(void (*menu)(Editor&), const std::vector<FlagItem>& items) {
  for (const FlagItem& t : items) {
    SCOPED_TRACE(testing::Message() << "item " << t.key);
    con::MemoryConsole mc;
    dosio::MemoryFileSystem mfs;
    Editor ed{mc, mfs, "zan.cfg"};
    // An inverted item stores the opposite of what the screen says: after "b2" the line reads "on"
    // and beep is 0, though getonoff itself answers "2" with 1.
    const int16_t on = t.inverted ? 0 : 1, off = t.inverted ? 1 : 0;
    // Starting from the other value makes sure that it is the key that brings about the change.
    ed.set.*t.field = off;
    mc.type(std::string(1, t.key) + "2");
    mc.press(ch('X'));
    menu(ed);
    EXPECT_EQ(ed.set.*t.field, on);
    // Two blanks, the item letter and " =" are the first five characters; comparing them catches a
    // wrong row in the table.
    EXPECT_EQ(mc.row_trimmed(t.row).substr(0, 5), std::string("  ") + t.key + " =");
    EXPECT_TRUE(mc.row_trimmed(t.row).ends_with("is on")) << mc.row_trimmed(t.row);
    EXPECT_NE(mc.transcript.find(std::string(t.prompt) +
                                 " 1=off,  2=on, & <esc> = no change: selection? "),
              std::string::npos);
    // Upper-case item letter, "1", and Escape at a second prompt.
    mc.type(std::string(1, static_cast<char>(std::toupper(t.key))) + "1");
    // Opens the prompt once more after the setting went off. The first Escape closes the prompt
    // with no change, the second leaves the menu.
    mc.type(std::string(1, t.key));
    mc.press(kEsc);
    mc.press(kEsc);
    menu(ed);
    EXPECT_EQ(ed.set.*t.field, off);
    EXPECT_TRUE(mc.row_trimmed(t.row).ends_with("is off")) << mc.row_trimmed(t.row);
    EXPECT_EQ(mc.bells, 0);
    // A key left over would mean that the menu ended earlier than the script planned.
    EXPECT_TRUE(mc.keys.empty());
  }
}

TEST_F(MenuTest, GeneralOptionsItems) {
  // Row 12 is not in the table, since the "x" line stands there between "t" and "w".
  checkflags(dogeneral, {
                            {'1', &EditorSettings::grade1, 6, false, "grade 1 braille translation"},
                            {'b', &EditorSettings::beep, 7, true, "supressbeep in quiet mode"},
                            {'f', &EditorSettings::format, 8, false, "format output text"},
                            {'m', &EditorSettings::macros, 9, false, "translator macros"},
                            {'q', &EditorSettings::quiet, 10, false, "quiet mode"},
                            {'t', &EditorSettings::cmds, 11, false, "Tilde commands on by default"},
                            {'w', &EditorSettings::pagewait, 13, false,
                             "pause after each page of braille output"},
                        });
}

TEST_F(MenuTest, SubMenuKeysThatAreNoItemsRingWithoutRedraw) {
  void (*menus[])(Editor&) = {dogeneral, showpagemenu, dotranslateoptions};
  for (auto menu : menus) {
    con::MemoryConsole mc;
    dosio::MemoryFileSystem mfs;
    Editor ed{mc, mfs, "zan.cfg"};
    mc.type("j");
    mc.press(kF2);
    mc.type("?");
    mc.press(kEsc);
    menu(ed);
    // One bell each for "j", F2 and "?": an extended key counts as a single key here, and Escape
    // leaves in silence.
    EXPECT_EQ(mc.bells, 3);
    EXPECT_EQ(drawn_in(mc.transcript, "Zanmark Configuration Program"), 1);
  }
}

// ------------------------------------------------------------ page layout

TEST_F(MenuTest, PageMenuScreen) {
  e.set.pp_flag = 2;
  // A title gets a row of its own, 18, under the "t" line, and pushes the "x" line down to row 19.
  std::strcpy(e.set.title, "a book");
  keys({ch('x')});
  showpagemenu(e);
  EXPECT_EQ(c.row_trimmed(2), blanks(25) + "Zanmark Configuration Program");
  EXPECT_EQ(c.row_trimmed(4), blanks(31) + "P A G E   M E N U");
  const char* lines[] = {
      "  c = count of lines on print page current is 54",
      "  d = number of spaces to indent in line freformat mode current is 4",
      "  e = enter number of print lines on page current is 54",
      "  f = first braille page number current is 1",
      "  g = generate page numbers current is off",
      "  h = title and page numbers placed as headers is off",
      "  i = line indent format mode current is off",
      "  l = set page left margin current = 0",
      "  n = set number of lines on page current = 25",
      "  p = set pagination on or off current is off",
      "  r = set right margin current = 30",
      "  s = set print page break detection current is formfeed detection",
      "  t = title line for page",
      "      a book",
      "  x = exit to main menu",
      "",
  };
  for (int i = 0; i < 16; ++i) EXPECT_EQ(c.row_trimmed(5 + i), lines[i]) << 5 + i;
  EXPECT_EQ(c.row_trimmed(24), "Enter the letter which corisponds to your selection.");

  // Without a title the "x" line follows the "t" line.
  e.set.title[0] = '\0';
  keys({ch('x')});
  showpagemenu(e);
  EXPECT_EQ(c.row_trimmed(18), "  x = exit to main menu");
}

TEST_F(MenuTest, PageMenuFlags) {
  // These rows hold with or without a title, because the title line comes below them all.
  checkflags(showpagemenu,
             {
                 {'g', &EditorSettings::pagenumbering, 9, false, "generate page numbers"},
                 {'h', &EditorSettings::header, 10, false, "title & page numbers as headers"},
                 {'i', &EditorSettings::indent, 11, false, "line indent format mode"},
                 {'p', &EditorSettings::pagination, 14, false, "pagination"},
             });
}

// One item that asks for a number. Its setting is read back by switch name through switchnumber,
// not by a member pointer.
struct NumberItem {
  char key;
  const char* setting;  // the number switch of the setting, as its line states it
  int row;
  const char* prompt;
};

TEST_F(MenuTest, PageMenuNumbers) {
  const NumberItem items[] = {
      {'c', "/ppl=", 5, "print page length"},
      {'d', "/is=", 6, "number of spaces to indent"},
      {'e', "/ppl=", 7, "input print page length"},
      {'f', "/fn=", 8, "first print braille page number"},
      {'l', "/lm=", 12, "left margin"},
      {'n', "/pl=", 13, "number of lines on page"},
      {'r', "/rm=", 15, "right margin"},
  };
  for (const NumberItem& t : items) {
    SCOPED_TRACE(t.prompt);
    con::MemoryConsole mc;
    dosio::MemoryFileSystem mfs;
    Editor ed{mc, mfs, "zan.cfg"};
    mc.type(std::string(1, t.key));
    mc.press(kCtrlEnd);  // the old digits go
    mc.type("70000\r");  // taken as its low 16 bits
    mc.type("x");
    showpagemenu(ed);
    // 70000 - 65536 = 4464, which numbervalue reaches by letting its 16-bit value wrap. The result
    // is not negative, so getnumber takes it; 40000 would become -25536 and be refused.
    EXPECT_EQ(zan::switchnumber(ed.set, t.setting), 4464);
    EXPECT_NE(mc.transcript.find(std::string(t.prompt) + ": enter new value  "), std::string::npos);
    EXPECT_EQ(mc.row_trimmed(t.row).substr(0, 5), std::string("  ") + t.key + " =");
    // Some lines put "is" before the number and others "=", so only the end is compared.
    EXPECT_TRUE(mc.row_trimmed(t.row).ends_with(" 4464")) << mc.row_trimmed(t.row);
    // getnumber blanks row 24 when it is done, so finding the menu's own prompt there shows that
    // it was written again.
    EXPECT_EQ(mc.row_trimmed(24), "Enter the letter which corisponds to your selection.");
  }
  // Items c and e show and change the same setting.
  c.type("e");
  c.press(kCtrlEnd);
  // The "x" after Enter ends this call by a key, which leaves e fit for the next call.
  c.type("60\rx");
  showpagemenu(e);
  EXPECT_EQ(e.set.pp_length, 60);
  EXPECT_EQ(c.row_trimmed(5), "  c = count of lines on print page current is 60");
  EXPECT_EQ(c.row_trimmed(7), "  e = enter number of print lines on page current is 60");
  // No bound but the 16-bit rule: a left margin beyond the right is taken.
  c.type("l");
  c.press(kCtrlEnd);
  c.type("99\rx");
  showpagemenu(e);
  EXPECT_EQ(e.set.l_margin, 99);
  // Escape in the field leaves the value as it was: "lines on page" does
  // not become 0, which would turn pagination off.
  c.type("n12");
  // The field reads "12" by now, but editline hands its text back only on Enter.
  c.press(kEsc);
  c.type("x");
  showpagemenu(e);
  EXPECT_EQ(e.set.pagelength, 25);
  EXPECT_EQ(c.row_trimmed(13), "  n = set number of lines on page current = 25");
}

TEST_F(MenuTest, NumberPromptRowHoldsOnlyThePromptAndValue) {
  // The keys run out in the middle of the edit, so the row can be read as
  // the user sees it then.
  e.set.l_margin = 7;
  c.type("pl");
  // End moves the cursor behind the 7, so the 5 is added and gives 75; without it the 5 would
  // overwrite the 7.
  c.press(con::extended(con::kScanEnd));
  c.type("5");
  // With the keys gone, getnumber returns before it clears row 24, which leaves the field
  // standing.
  mainmenu(e);
  EXPECT_EQ(c.row_trimmed(24), "left margin: enter new value  75");
}

TEST_F(MenuTest, PageBreakChoice) {
  // Escape and other keys ring, an extended key twice; only l, f or n end
  // the choice, in either case.
  keys({ch('s'), kEsc, ch('q'), kUp, ch('F'), ch('x')});
  showpagemenu(e);
  EXPECT_EQ(e.set.pp_flag, 2);
  // One bell for Escape, one for "q" and two for the arrow make four; "F" is taken without one.
  EXPECT_EQ(c.bells, 4);
  EXPECT_EQ(c.row_trimmed(16),
            "  s = set print page break detection current is formfeed detection");
  const struct {
    const char* keys;
    // 0 is none, 1 is line detection and 2 is formfeed detection.
    int16_t flag;
    const char* shown;
  } cases[] = {{"sL", 1, "line detection"}, {"sn", 0, "none"}, {"sl", 1, "line detection"}};
  for (const auto& t : cases) {
    c.type(t.keys);
    c.type("x");
    showpagemenu(e);
    EXPECT_EQ(e.set.pp_flag, t.flag);
    EXPECT_EQ(c.row_trimmed(16),
              std::string("  s = set print page break detection current is ") + t.shown);
  }
  // While it waits, the two rows hold the question alone.
  c.type("s");
  showpagemenu(e);
  EXPECT_EQ(c.row_trimmed(24), "set print page breaks:");
  EXPECT_EQ(c.row_trimmed(25),
            "Enter 'l' for line count, 'f' for formfeed detection, or 'n' for none.");
}

TEST_F(MenuTest, TitleEditing) {
  c.type("tMy Book\r");
  c.type("x");
  showpagemenu(e);
  EXPECT_STREQ(e.set.title, "My Book");
  EXPECT_EQ(c.row_trimmed(18), "      My Book");
  EXPECT_EQ(c.row_trimmed(24), "Enter the letter which corisponds to your selection.");
  EXPECT_NE(c.transcript.find("Enter/Edit title on the line: <esc> clears line.\n"),
            std::string::npos);

  // Escape empties the line; the title line then goes from the screen.
  c.type("t\x1b\rx");
  showpagemenu(e);
  EXPECT_STREQ(e.set.title, "");
  EXPECT_EQ(c.row_trimmed(18), "  x = exit to main menu");

  // While editing, the field holds the title alone.
  std::strcpy(e.set.title, "ab");
  c.type("t");
  c.press(con::extended(con::kScanEnd));
  c.type("c");
  showpagemenu(e);
  EXPECT_EQ(c.row_trimmed(23), "Enter/Edit title on the line: <esc> clears line.");
  // editline works on a copy and writes it back only on Enter, so the row shows "abc" while the
  // setting still holds "ab".
  EXPECT_EQ(c.row_trimmed(24), "abc");
  EXPECT_STREQ(e.set.title, "ab") << "keys ran out before Enter";
}

TEST_F(MenuTest, TitleTooLongForTheFieldIsLeftAlone) {
  // A field holds 80 characters at most, so editline gives up on 100 before it reads a key.
  const std::string longtitle(100, 'w');
  std::strcpy(e.set.title, longtitle.c_str());
  c.type("tzx");  // "z" is read by the menu again: a bell
  showpagemenu(e);
  EXPECT_EQ(e.set.title, longtitle);
  EXPECT_EQ(c.bells, 1);
}

// ------------------------------------------------------------ translator options

TEST_F(MenuTest, TranslatorOptionsScreen) {
  keys({ch('x')});
  dotranslateoptions(e);
  EXPECT_EQ(c.row_trimmed(2), blanks(25) + "Zanmark Configuration Program");
  EXPECT_EQ(c.row_trimmed(4), blanks(22) + "T R A N S L A T O R   O P T I O N S");
  EXPECT_EQ(c.row_trimmed(5), "");
  const char* lines[] = {
      "  b = perform bracket translation current is on",
      "  c = strip control characters current is off",
      "  d = send do not translate symbol current is off",
      "  f = strip formfeed characters from input text current is off",
      "  g = strip graphics characters current is off",
      "  s = set tab translation to column mode current is off",
      "  t = tab translation size current is 2",
      "  z = tab stop size current is 5",
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.row_trimmed(6 + i), lines[i]);
  // This menu shows no line for "x", though the key leaves it; the list ends on row 13.
  EXPECT_EQ(c.row_trimmed(14), "");
  EXPECT_EQ(c.row_trimmed(24), "Press the letter that matches your selection.");
}

TEST_F(MenuTest, TranslatorOptionsItems) {
  // Item "d" is inverted: its line says "on" when donottranslate is 0, so "2" has to store 0.
  checkflags(
      dotranslateoptions,
      {
          {'b', &EditorSettings::brackets, 6, false, "bracket translation"},
          {'c', &EditorSettings::stripcnt, 7, false, "strip control characters"},
          {'d', &EditorSettings::donottranslate, 8, true, "place do not translate symbols in text"},
          {'f', &EditorSettings::stripff, 9, false, "strip formfeed characters"},
          {'g', &EditorSettings::stripgraphics, 10, false, "strip graphics characters"},
          {'s', &EditorSettings::t_columns, 11, false, "set tabular columns"},
      });
  c.type("t");
  c.press(kCtrlEnd);
  // Enter closes the first field, and "Z" then opens the next item by its upper-case letter.
  c.type("8\rZ");
  c.press(kCtrlEnd);
  c.type("12\r");
  c.type("X");
  dotranslateoptions(e);
  EXPECT_EQ(e.set.tabsize, 8);
  EXPECT_EQ(e.set.tabstops, 12);
  EXPECT_EQ(c.row_trimmed(12), "  t = tab translation size current is 8");
  EXPECT_EQ(c.row_trimmed(13), "  z = tab stop size current is 12");
  EXPECT_NE(c.transcript.find("enter number of spaces for tab expantion: enter new value  "),
            std::string::npos);
  EXPECT_NE(c.transcript.find("enter the new tab column size: enter new value  "),
            std::string::npos);
}

}  // namespace
}  // namespace zancfg
