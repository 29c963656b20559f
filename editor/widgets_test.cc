/*
 * Runs the prompt and drawing widgets against an in-memory console, so keystrokes go in as a queue
 * and the result is read back from screen cells, cursor position, bell count and transcript. The
 * key-driven tests queue their keys before calling the widget, because it reads them during the
 * call and an empty queue ends the edit. The table tests build a fresh console and editor for each
 * row, while the others use the fixture's. Cursor columns and rows count from 1.
 */
#include "editor/widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"

namespace zancfg {
namespace {

// Keys without a character are built from their scan code by con::extended; Escape, Backspace and
// Enter further down are plain key codes. Both kinds fit the same uint16_t queue.
constexpr uint16_t kHome = con::extended(con::kScanHome);
constexpr uint16_t kEnd = con::extended(con::kScanEnd);
constexpr uint16_t kLeft = con::extended(con::kScanLeft);
constexpr uint16_t kRight = con::extended(con::kScanRight);
constexpr uint16_t kIns = con::extended(con::kScanInsert);
constexpr uint16_t kDel = con::extended(con::kScanDelete);
constexpr uint16_t kCtrlEnd = con::extended(con::kScanCtrlEnd);
constexpr uint16_t kCtrlHome = con::extended(con::kScanCtrlHome);
constexpr uint16_t kF1 = con::extended(con::kScanF1);
constexpr uint16_t kEsc = con::kKeyEscape;
constexpr uint16_t kBs = con::kKeyBackspace;
constexpr uint16_t kEnter = con::kKeyEnter;

// The console and file system are declared before the editor because members are constructed in
// that order and the editor is built from both.
struct WidgetTest : ::testing::Test {
  con::MemoryConsole c;
  dosio::MemoryFileSystem fs;
  Editor e{c, fs, "zan.cfg"};

  // Queues a mix of typed characters and key codes.
  void keys(const std::vector<uint16_t>& ks) {
    for (uint16_t k : ks) c.press(k);
  }
  void type(const std::string& s) { c.type(s); }
};

// The cast to unsigned char keeps a character from 128 up from turning negative before it becomes
// a key code.
uint16_t ch(char c) { return con::key_for_char(static_cast<unsigned char>(c)); }

// One edit: the starting text, the field size, the keys, and what must come out. The result serves
// three times, as the buffer's content, as the returned length and as the text left on screen.
struct LgetCase {
  const char* name;
  const char* start;
  int maxlen;
  std::vector<uint16_t> keys;
  const char* result;
  int bells;
};

// Typing overwrites unless Insert is on, so '7' over "54" gives "74". Ctrl+Home deletes what
// stands before the cursor and moves to the start: two Rights in "abcdef" put the cursor on 'c',
// the deletion leaves "cdef", and a following 'X' replaces the 'c'. A full field still accepts
// overwriting inside the text, but rings the bell when a key would lengthen it.
TEST_F(WidgetTest, LineEditorKeys) {
  const LgetCase cases[] = {
      {"overwrite from the start", "54", 10, {ch('7'), kEnter}, "74", 0},
      {"end appends", "hello", 20, {kEnd, ch('X'), kEnter}, "helloX", 0},
      {"escape then shorter text", "a long title", 20, {kEsc, ch('a'), ch('b'), kEnter}, "ab", 0},
      {"ctrl+home on the third character",
       "abcdef",
       20,
       {kRight, kRight, kCtrlHome, kEnter},
       "cdef",
       0},
      {"ctrl+home then typing overwrites from the start",
       "abcdef",
       20,
       {kRight, kRight, kCtrlHome, ch('X'), kEnter},
       "Xdef",
       0},
      {"ctrl+end keeps what is before the cursor",
       "abcdef",
       20,
       {kRight, kRight, kCtrlEnd, ch('Z'), kEnter},
       "abZ",
       0},
      {"delete on the last character leaves the cursor past the end",
       "abc",
       20,
       {kEnd, kLeft, kDel, ch('Z'), kEnter},
       "abZ",
       0},
      {"delete inside closes the gap", "abcd", 20, {kRight, kDel, kEnter}, "acd", 0},
      {"delete past the end does nothing", "abc", 20, {kEnd, kDel, kEnter}, "abc", 0},
      {"backspace removes before the cursor", "abcd", 20, {kEnd, kLeft, kBs, kEnter}, "abd", 0},
      {"backspace at the start does nothing", "abc", 20, {kBs, kEnter}, "abc", 0},
      {"insert mode pushes the rest right",
       "abc",
       20,
       {kRight, kIns, ch('X'), ch('Y'), kEnter},
       "aXYbc",
       0},
      {"insert toggles back to overwrite", "abc", 20, {kIns, kIns, ch('X'), kEnter}, "Xbc", 0},
      {"left stops at the start, right at the end",
       "ab",
       20,
       {kLeft, kLeft, ch('X'), kRight, kRight, kRight, ch('Y'), kEnter},
       "XbY",
       0},
      {"home goes back to the start", "abc", 20, {kEnd, kHome, ch('Z'), kEnter}, "Zbc", 0},
      {"other extended keys are ignored", "abc", 20, {kF1, ch('Z'), kEnter}, "Zbc", 0},
      {"full field overwrites inside", "abc", 3, {kRight, ch('X'), kEnter}, "aXc", 0},
      {"full field refuses at the end", "abc", 3, {kEnd, ch('X'), kEnter}, "abc", 1},
      {"full field refuses in insert mode", "abc", 3, {kIns, ch('X'), kEnter}, "abc", 1},
      // Control characters would be saved as bytes no one sees.
      {"tab is refused with the bell", "", 20, {ch('a'), con::kKeyTab, ch('b'), kEnter}, "ab", 1},
      {"ctrl+a is refused with the bell", "x", 20, {con::key_for_char(1), kEnter}, "x", 1},
  };
  for (const LgetCase& t : cases) {
    SCOPED_TRACE(t.name);
    // A new console per row makes the bell count start at zero and keeps unread keys of one case
    // out of the next.
    con::MemoryConsole mc;
    Editor ed{mc, fs, "zan.cfg"};
    for (uint16_t k : t.keys) mc.press(k);
    // Room for the longest field, 80 characters, and the terminating zero.
    char data[81];
    std::strcpy(data, t.start);
    mc.gotoxy(5, 10);
    const int n = lget(ed, data, t.maxlen);
    EXPECT_STREQ(data, t.result);
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.result)));
    EXPECT_EQ(mc.bells, t.bells);
    // What Enter returns is what the field shows.
    if (!std::strchr(t.result, '\t')) {
      std::string shown(t.result);
      // Padding to the field width also checks that a shortened text leaves no old characters
      // behind: "ab" must be followed by 18 blanks where "a long title" stood.
      shown.resize(static_cast<std::size_t>(t.maxlen), ' ');
      EXPECT_EQ(mc.text_at(5, 10, t.maxlen), shown);
    }
    EXPECT_TRUE(mc.keys.empty());
  }
}

// End puts the index at 4, behind "abcd", and Left brings it to 3, so the cursor stands three
// columns right of the field's start at column 5.
TEST_F(WidgetTest, LineEditorCursorFollowsTheIndex) {
  // The keys run out before Enter, so the cursor can be looked at where
  // the editing left it.
  c.gotoxy(5, 10);
  keys({kEnd, kLeft});
  char data[81] = "abcd";
  EXPECT_EQ(lget(e, data, 20), -1);
  EXPECT_EQ(c.wherex(), 5 + 3);
  EXPECT_EQ(c.wherey(), 10);
  EXPECT_STREQ(data, "abcd");  // keys ran out: nothing taken
  EXPECT_TRUE(e.keys_gone);
}

// The three queued keys must survive both refusals, since the last call needs them: "zz"
// overwrites the first two characters of "abcd", and Enter returns the length 4.
TEST_F(WidgetTest, LineEditorRefusals) {
  char data[81] = "abcd";
  c.gotoxy(5, 10);
  type("zz\r");
  EXPECT_EQ(lget(e, data, 0), -1);
  EXPECT_EQ(lget(e, data, 3), -1);
  EXPECT_STREQ(data, "abcd");
  EXPECT_TRUE(c.transcript.empty());
  EXPECT_EQ(c.keys.size(), 3u);  // no key was read
  // A text of exactly the capacity can be edited.
  EXPECT_EQ(lget(e, data, 4), 4);
  EXPECT_STREQ(data, "zzcd");
}

// A maxlen of 127 is cut to 80, so 81 characters are refused although they are fewer than 127,
// while exactly 80 can be edited. The field starts at column 1 so that it fits on the row.
TEST_F(WidgetTest, LineEditorCapacityIsAtMost80) {
  char data[129];
  std::string t(81, 'a');
  std::strcpy(data, t.c_str());
  c.gotoxy(1, 24);
  EXPECT_EQ(lget(e, data, 127), -1);
  std::strcpy(data, std::string(80, 'a').c_str());
  type("b\r");
  EXPECT_EQ(lget(e, data, 127), 80);
  EXPECT_EQ(data[0], 'b');
}

struct NumberCase {
  int16_t old;
  std::vector<uint16_t> keys;
  int16_t result;
  int bells;
};

// A value is judged after its reduction to 16 bits: 70000 - 65536 = 4464 is accepted, but 40000
// becomes -25536 and is refused. After a refusal editing resumes at the start of the field, so '1'
// turns "40000" into "10000". An old value of -3 can stay through Escape, yet Enter on it is
// refused.
TEST_F(WidgetTest, NumberPrompt) {
  const NumberCase cases[] = {
      {54, {ch('7'), kEnter}, 74, 0},
      {54, {kCtrlEnd, ch('9'), kEnter}, 9, 0},
      {0, {kCtrlEnd, ch('7'), ch('0'), ch('0'), ch('0'), ch('0'), kEnter}, 4464, 0},
      // 40000 is negative in 16 bits: refused, kept in the field for editing.
      {0,
       {kCtrlEnd, ch('4'), ch('0'), ch('0'), ch('0'), ch('0'), kEnter, ch('1'), kEnter},
       10000,
       1},
      {5, {kCtrlEnd, ch('-'), ch('5'), kEnter, kCtrlEnd, ch('3'), kEnter}, 3, 1},
      // Escape leaves the field, and an empty field is no number: the old
      // value stays, even after typing or a refusal.
      {54, {kEsc}, 54, 0},
      {54, {ch('1'), ch('2'), kEsc}, 54, 0},
      {5, {kCtrlEnd, kEnter}, 5, 0},
      {5, {kCtrlEnd, ch(' '), ch(' '), kEnter}, 5, 0},
      {-3, {kEnter, kEsc}, -3, 1},
      // Letters alone are no number either: refused with the bell, and
      // the field edited again.
      {5, {kCtrlEnd, ch('a'), ch('b'), kEnter, kEsc}, 5, 1},
      {5, {kCtrlEnd, ch('-'), kEnter, kCtrlEnd, ch('7'), kEnter}, 7, 1},
      {5, {kCtrlEnd, ch(' '), ch('4'), ch('2'), ch('x'), kEnter}, 42, 0},
      {-3, {kEnter, kCtrlEnd, ch('2'), kEnter}, 2, 1},
      {32767, {kEnter}, 32767, 0},
  };
  for (const NumberCase& t : cases) {
    SCOPED_TRACE(testing::Message() << "old " << t.old << " -> " << t.result);
    con::MemoryConsole mc;
    Editor ed{mc, fs, "zan.cfg"};
    for (uint16_t k : t.keys) mc.press(k);
    // An arbitrary position away from row 24, which the prompt must restore when it ends.
    mc.gotoxy(12, 6);
    int16_t v = t.old;
    getnumber(ed, "left margin", &v);
    EXPECT_EQ(v, t.result);
    EXPECT_EQ(mc.bells, t.bells);
    EXPECT_EQ(mc.row_trimmed(24), "");  // the prompt row is cleared
    EXPECT_EQ(mc.wherex(), 12);
    EXPECT_EQ(mc.wherey(), 6);
  }
}

// When the keys run out after a refusal, the prompt row is not cleared, which lets the test look
// at the refused text still in its field.
TEST_F(WidgetTest, NumberPromptShowsOldValueAndRefusesInPlace) {
  int16_t v = 54;
  type("4000");  // over "54": "4000", then
  c.press(ch('0'));
  c.press(kEnter);  // 40000: refused; the keys then run out
  getnumber(e, "print page length", &v);
  EXPECT_EQ(v, 54);
  EXPECT_TRUE(e.keys_gone);
  EXPECT_EQ(c.bells, 1);
  // The refused value stands in the same field after the prompt.
  EXPECT_EQ(c.row_trimmed(24), "print page length: enter new value  40000");
  // The old value has been overwritten on screen by now, so only the transcript can show that it
  // was displayed first.
  EXPECT_NE(c.transcript.find("print page length: enter new value  54"), std::string::npos);
}

struct OnOffCase {
  int16_t old;
  std::vector<uint16_t> keys;
  int16_t result;
  int bells;
};

// Wrong character keys are passed over silently, but each extended key rings the bell, hence two
// bells for F1 and Right. The choice takes effect without Enter, and unlike the number prompt this
// one leaves its text on row 24.
TEST_F(WidgetTest, OnOffPrompt) {
  const OnOffCase cases[] = {
      {0, {ch('2')}, 1, 0},
      {1, {ch('1')}, 0, 0},
      {1, {kEsc}, 1, 0},
      {0, {ch('a'), ch('3'), kEnter, ch('2')}, 1, 0},
      {0, {kF1, kRight, ch('2')}, 1, 2},
  };
  for (const OnOffCase& t : cases) {
    con::MemoryConsole mc;
    Editor ed{mc, fs, "zan.cfg"};
    for (uint16_t k : t.keys) mc.press(k);
    mc.gotoxy(30, 3);
    int16_t v = t.old;
    getonoff(ed, "quiet mode", &v);
    EXPECT_EQ(v, t.result);
    EXPECT_EQ(mc.bells, t.bells);
    EXPECT_TRUE(mc.keys.empty());
    EXPECT_EQ(mc.row_trimmed(24), "quiet mode 1=off,  2=on, & <esc> = no change: selection?");
    EXPECT_EQ(mc.wherex(), 30);
    EXPECT_EQ(mc.wherey(), 3);
  }
}

TEST_F(WidgetTest, CenterAndSay) {
  c.gotoxy(17, 3);
  center(e, "abcd");
  // (80 - 4) / 2 = 38 blanks, whatever column the cursor was in; find counts from 0, so the text
  // starts at screen column 39.
  EXPECT_EQ(c.row(3).find("abcd"), 38u);  // 38 blanks before it
  EXPECT_EQ(c.wherex(), 1);
  EXPECT_EQ(c.wherey(), 4);
  // Line ends count in the length: 19 characters give 30 blanks.
  c.gotoxy(1, 5);
  // With both line feeds the length is 19, and (80 - 19) / 2 rounds down to 30 blanks, putting the
  // text at column 31. The two line feeds and the closing line end move the cursor from row 5 to
  // row 8.
  center(e, "M A I N   M E N U\n\n");
  EXPECT_EQ(c.text_at(31, 5, 17), "M A I N   M E N U");
  EXPECT_EQ(c.wherey(), 8);
  // Too long to centre: no blanks at all.
  c.gotoxy(1, 10);
  center(e, std::string(81, 'q').c_str());
  EXPECT_EQ(c.cell(1, 10), 'q');
  say(e, 19, 7, "g = general options");
  EXPECT_EQ(c.text_at(19, 7, 19), "g = general options");
  EXPECT_EQ(c.wherex(), 1);
  EXPECT_EQ(c.wherey(), 8);
}

TEST_F(WidgetTest, BoxClearsInsideAndFramesInCodePage437) {
  // Filling the screen with 'z' makes both the clearing inside the box and any stray write outside
  // it visible. The last row gets only 79 characters, as writing its final cell would scroll the
  // screen.
  for (int y = 1; y <= 25; ++y) {
    c.gotoxy(1, y);
    c.cputs(std::string(y == 25 ? 79 : 80, 'z').c_str());
  }
  c.gotoxy(7, 20);
  drawbox(e, 14, 5, 66, 15);
  EXPECT_EQ(c.cell(14, 5), 218);
  EXPECT_EQ(c.cell(66, 5), 191);
  EXPECT_EQ(c.cell(14, 15), 192);
  EXPECT_EQ(c.cell(66, 15), 217);
  for (int x = 15; x <= 65; ++x) {
    ASSERT_EQ(c.cell(x, 5), 196) << x;
    ASSERT_EQ(c.cell(x, 15), 196) << x;
  }
  for (int y = 6; y <= 14; ++y) {
    ASSERT_EQ(c.cell(14, y), 179) << y;
    ASSERT_EQ(c.cell(66, y), 179) << y;
    ASSERT_EQ(c.text_at(15, y, 51), std::string(51, ' ')) << y;
    ASSERT_EQ(c.cell(13, y), 'z');
    ASSERT_EQ(c.cell(67, y), 'z');
  }
  EXPECT_EQ(c.cell(14, 4), 'z');
  EXPECT_EQ(c.cell(14, 16), 'z');
  EXPECT_EQ(c.wherex(), 7);
  EXPECT_EQ(c.wherey(), 20);
  // The whole screen is the window again.
  c.gotoxy(1, 25);
  EXPECT_EQ(c.wherey(), 25);
}

// The bare conversion gives 0 for both "" and "ab"; it is getnumber that tells them apart, keeping
// the old value for an empty field and refusing letters with the bell. 65536 also gives 0, as its
// low 16 bits are all zero.
TEST_F(WidgetTest, NumberValueRule) {
  const struct {
    const char* text;
    int16_t value;
  } cases[] = {{"74", 74}, {"70000", 4464}, {"40000", -25536}, {"", 0},
               {"ab", 0},  {"  -12x", -12}, {"+5", 5},         {"65536", 0}};
  for (const auto& t : cases) EXPECT_EQ(numbervalue(t.text), t.value) << t.text;
}

}  // namespace
}  // namespace zancfg
