/*
 * Runs the console questions and reports against a console held in memory and compares rows,
 * cursor, bells and transcript with what a user would see. Keys are queued before the call,
 * because the function under test reads them from that queue and returns only when it has its
 * answer. Most prompts are erased before the return, so the screen has to be caught during the
 * wait: either by a queued break whose handler copies it, or by a console that takes notes in
 * readkey.
 */
#include "translator/run/consoleio.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "console/keys.h"
#include "testing/fixed_clock.h"
#include "testing/memory_files.h"
#include "translator/run/test_run.h"

namespace zan {
namespace {

// What the screen showed while the program waited for a key: a Ctrl-C
// queued before the key reaches the break handler at the wait, where this
// takes its picture.
struct AtWait {
  // Indexed by screen row, which counts from 1; element 0 stays empty.
  std::string rows[26];
  int x = 0, y = 0;
};

// The place of this call among the queued keys decides which wait is pictured: keys queued earlier
// are used up first. The handler keeps the shot pointer, so the AtWait must live until the
// function under test has returned.
void snapshot_at_next_wait(TestRun& t, AtWait* shot) {
  t.console.press_break();
  t.console.set_break_handler([&t, shot] {
    for (int r = 1; r <= 25; ++r) shot->rows[r] = t.console.row_trimmed(r);
    shot->x = t.console.wherex();
    shot->y = t.console.wherey();
  });
}

TEST(Usage, FirstPageNamesTheProgramAndStopsAtEscape) {
  TestRun t;
  AtWait shot;
  snapshot_at_next_wait(t, &shot);
  t.console.press(con::kKeyEscape);
  t.console.type("x");
  usage(t.z);
  char date[12];
  builddate(__DATE__, date);
  EXPECT_EQ(shot.rows[1], "");
  EXPECT_EQ(shot.rows[3], "Zanmark   version 1.00");
  EXPECT_EQ(shot.rows[4], "");
  // 17 is the length of "program compiled " and 11 that of a date such as "Dec 05 2026"; the
  // compile time that follows is left out of the comparison.
  EXPECT_EQ(shot.rows[5].substr(0, 17 + 11), std::string("program compiled ") + date);
  EXPECT_EQ(shot.rows[6], "Usage is: /prog/zan <infile> <outfile> [<switches>]");
  EXPECT_EQ(shot.rows[8], "Where <infile> & <outfile> are the names of the file to be translated");
  EXPECT_EQ(shot.rows[9], "and the file to send the translation too.  The [switches] are optional");
  EXPECT_EQ(shot.rows[10], "and consist of any of the switches listed on the following screens:");
  EXPECT_EQ(shot.rows[25], "Press a key for next page:");
  EXPECT_EQ(shot.y, 25);
  EXPECT_EQ(shot.x, 29);                 // the cursor rests after the prompt and its two blanks
  EXPECT_EQ(t.console.keys.size(), 1u);  // Escape ended it at once
}

TEST(Usage, HelpPagesInPlaceAndClearedAtTheEnd) {
  TestRun t;
  t.console.type("a");
  AtWait page2, page3;
  // The "a" answers the first prompt, so the break is met at the second one, with the first page
  // of switches on the screen.
  snapshot_at_next_wait(t, &page2);
  usage(t.z);  // stops at page 2 (no more keys: Escape)

  TestRun u;
  u.console.type("ab");
  // Two keys are ahead of the break, which puts the picture at the third wait; the "c" queued next
  // then ends that wait.
  snapshot_at_next_wait(u, &page3);
  u.console.type("c");
  usage(u.z);

  EXPECT_EQ(page2.rows[1], "");
  EXPECT_EQ(page2.rows[2], "Switches:");
  EXPECT_EQ(page2.rows[3], "/1     = grade 1 braille translation only");
  EXPECT_EQ(page2.rows[10], "/is=nn = indent spacing for ;;indt directive; default is 3");
  // The first switch page has 24 lines and fills rows 1 to 24, which leaves just row 25 for the
  // prompt. A switch added to this page would need room made for it.
  EXPECT_EQ(page2.rows[24], "/ppn=l = insert print page breaks after /ppl lines");
  EXPECT_EQ(page2.rows[25], "Press a key: <escape> to abort");

  EXPECT_EQ(page3.rows[2], "          Switches (continued)");
  EXPECT_EQ(page3.rows[3], "");
  EXPECT_EQ(page3.rows[4], "/q     = quiet mode, do not display any screen banners or information");
  EXPECT_EQ(page3.rows[6], "/rpt=n = set symbol repeat philter the default is 4");
  EXPECT_EQ(page3.rows[14], "/title== pass quoted text as page titles");
  EXPECT_EQ(page3.rows[22], "/w     = wait for a keypress after each page of text is send");
  EXPECT_EQ(page3.rows[25], "Press any key for next page:");
  // Twenty-five empty rows joined by 24 line ends.
  EXPECT_EQ(u.console.screen(), std::string(24, '\n'));  // cleared after the last page
  EXPECT_TRUE(u.console.keys.empty());
}

// Covers a day padded with a blank, two full digits, no padding and a leading zero. The results
// are 11 characters long, which with the final zero byte fills the 12 bytes of out.
TEST(Usage, BuildDateHasATwoDigitDay) {
  char out[12];
  builddate("Dec  5 2026", out);
  EXPECT_STREQ(out, "Dec 05 2026");
  builddate("Nov 25 2026", out);
  EXPECT_STREQ(out, "Nov 25 2026");
  builddate("Jan 7 2027", out);
  EXPECT_STREQ(out, "Jan 07 2027");
  builddate("Feb 03 2027", out);
  EXPECT_STREQ(out, "Feb 03 2027");
}

TEST(ExistenceQuestion, AnswersInEitherCase) {
  const struct {
    uint16_t key;
    int16_t answer;
  } cases[] = {
      {con::key_for_char('o'), 0}, {con::key_for_char('O'), 0},  {con::key_for_char('a'), 1},
      {con::key_for_char('A'), 1}, {con::key_for_char('c'), -1}, {con::key_for_char('C'), -1},
      {con::kKeyEscape, -1},
  };
  for (const auto& c : cases) {
    TestRun t;
    t.console.press(c.key);
    EXPECT_EQ(exstchk(t.z, "out.brl"), c.answer) << c.key;
    // No bell means the key was accepted at the first reading and not after a second question.
    EXPECT_EQ(t.console.bells, 0);
  }
}

TEST(ExistenceQuestion, WrongKeysRingAndAskAgainThenRowsAreCleared) {
  TestRun t;
  t.console.gotoxy(7, 9);
  t.console.cputs("keep");
  AtWait shot;
  t.console.type("x");
  t.console.press(con::extended(con::kScanEnd));  // its scan code is "O": must not overwrite
  // Queued behind the two wrong keys, so the picture shows the question still standing after both
  // were refused.
  snapshot_at_next_wait(t, &shot);
  t.console.type("a");
  EXPECT_EQ(exstchk(t.z, "book.brl"), 1);
  // One bell for "x" and one for End: an extended key counts as a single wrong key, not as a zero
  // and a scan code.
  EXPECT_EQ(t.console.bells, 2);
  EXPECT_EQ(shot.rows[23], "file book.brl exists:");
  EXPECT_EQ(shot.rows[25], "select (o)ver write:  (a)ppend  to:  or (c)ancel   ?");
  EXPECT_EQ(shot.x, 53);
  EXPECT_EQ(shot.y, 25);
  for (int r = 23; r <= 25; ++r) EXPECT_EQ(t.console.row_trimmed(r), "") << r;
  // The text began at column 7, hence six blanks before it, and its four letters leave the cursor
  // at column 11. The question must disturb neither.
  EXPECT_EQ(t.console.row_trimmed(9), "      keep");
  EXPECT_EQ(t.console.wherex(), 11);
  EXPECT_EQ(t.console.wherey(), 9);
}

// With its queue empty the console answers Escape, which exstchk takes as cancelling, so the
// question ends instead of looping.
TEST(ExistenceQuestion, NoKeysLeftCancels) {
  TestRun t;
  EXPECT_EQ(exstchk(t.z, "out.brl"), -1);
}

// The step is rptr / fivepercent: 4 / 5 is 0, the value already held, so nothing is drawn; 5 and 9
// both give step 1, so only the first draws; 200 / 5 is 40, cut to 20, the step that 100 has
// already shown.
TEST(Progress, RedrawnOnlyWhenTheFivePercentStepChanges) {
  TestRun t;
  t.z.run.fivepercent = 5;  // an input of 100 bytes
  const struct {
    int32_t rptr;
    const char* shown;  // at column 50, row 15, after the call
    bool drawn;
  } steps[] = {
      {4, "", false},
      {5, "5%", true},
      {9, "5%", false},
      {50, "50%", true},
      {100, "100%", true},
      // More characters than the length foretold (a length that does not
      // divide by 20, a growing file): the figure stays at 100%.
      {200, "100%", false},
  };
  for (const auto& s : steps) {
    // An unchanged step writes nothing at all, so growth of the transcript tells whether the call
    // drew.
    const std::size_t before = t.console.transcript.size();
    t.z.run.rptr = s.rptr;
    showpercent(t.z);
    EXPECT_EQ(t.console.text_at(50, 15, 4).substr(0, std::strlen(s.shown)), s.shown) << s.rptr;
    EXPECT_EQ(t.console.transcript.size() != before, s.drawn) << s.rptr;
  }
  // A shorter figure after a longer one leaves no stray digits.
  t.z.run.rptr = 5;
  // The step falls from 20 to 1 and is still drawn, since showpercent compares for difference and
  // not for growth. The blanks written after the figure wipe the rest of "100%".
  showpercent(t.z);
  EXPECT_EQ(t.console.text_at(50, 15, 16), "5%              ");
}

TEST(UserPause, ShowsTheCountsWaitsAndPutsTheCursorBack) {
  TestRun t;
  t.z.run.real_linecount = 4;
  t.z.run.rptr = 123;
  t.console.gotoxy(20, 10);
  AtWait shot;
  snapshot_at_next_wait(t, &shot);
  t.console.type("q");
  douserpause(t.z);
  EXPECT_EQ(shot.rows[23], "User pause: current print line = 4");
  EXPECT_EQ(shot.rows[24], "Characters translated = 123");
  EXPECT_EQ(shot.rows[25], "Press a key to continue:");
  EXPECT_EQ(shot.x, 26);
  EXPECT_EQ(t.console.bells, 1);
  // One key ends the pause, whatever it is, and must not be left for the next reader.
  EXPECT_TRUE(t.console.keys.empty());
  for (int r = 23; r <= 25; ++r) EXPECT_EQ(t.console.row_trimmed(r), "") << r;
  EXPECT_EQ(t.console.wherex(), 20);
  EXPECT_EQ(t.console.wherey(), 10);
}

// 3725 seconds split into 1 hour, 2 minutes and 5 seconds, and 100 lines over them give 0.03. From
// 86399 to 2 the difference is -86397, which a day of 86400 seconds turns into 3. A run of no
// measurable length is reported as one second, and zero lines print nothing, which also avoids
// dividing by them.
TEST(TimeReport, Lines) {
  const struct {
    int32_t start, end, lines;
    const char* text;
  } cases[] = {
      {100, 100, 0, ""},
      {100, 100, 7, "translation time: 00:00:01\ntranslation speed 7 lines per second\n"},
      {0, 2, 10, "translation time: 00:00:02\nTranslation speed:     5.00 lines per second\n"},
      {0, 3725, 100, "translation time: 01:02:05\nTranslation speed:     0.03 lines per second\n"},
      {0, 1, 123456, "translation time: 00:00:01\nTranslation speed: 123456.00 lines per second\n"},
      // Over midnight the time of day starts again from 0.
      {86399, 2, 3, "translation time: 00:00:03\nTranslation speed:     1.00 lines per second\n"},
  };
  for (const auto& c : cases) {
    TestRun t;
    displaytime(t.z, c.start, c.end, c.lines);
    EXPECT_EQ(t.console.transcript, c.text) << c.start << " " << c.end;
  }
}

TEST(CtrlBreak, NoticeOnRowOneAndTheCursorBack) {
  TestRun t;
  t.console.gotoxy(1, 1);
  // Longer than the notice, so that any part of the old row left uncleared would show up behind
  // it.
  t.console.cputs("an old and much longer text on the first row of the screen......");
  t.console.gotoxy(33, 12);
  EXPECT_EQ(ctrlbrk_handler(t.z), 1);
  EXPECT_EQ(t.console.row_trimmed(1), "*  control break is not functional:  *");
  EXPECT_EQ(t.console.bells, 1);
  EXPECT_EQ(t.console.wherex(), 33);
  EXPECT_EQ(t.console.wherey(), 12);
}

// Ends in a blank that row_trimmed removes but the cursor column still counts.
const std::string kPrompt = "Page wait: press a key to resume; (c=continuous): ";

// A console that notes, at the moment a key is awaited, where the cursor
// stands, what the bottom row shows and what has reached the output file.
struct WatchingConsole : con::MemoryConsole {
  std::function<std::string()> disk;
  int x = 0, y = 0;
  std::string bottom, written;
  int waits = 0;
  // Takes its notes before the base class hands out the key, while the prompt is still on the
  // screen; a later wait overwrites them.
  uint16_t readkey() override {
    x = wherex();
    y = wherey();
    bottom = row_trimmed(25);
    written = disk ? disk() : "";
    ++waits;
    return MemoryConsole::readkey();
  }
};

// Builds a Zan on this console with its output file open. The console, file system and clock are
// declared before z because members are destroyed in reverse order, and z holds pointers to them
// until it is gone. The disk callback captures this, so a WaitRun must stay where it was
// constructed.
struct WaitRun {
  WatchingConsole console;
  dosio::MemoryFileSystem fs;
  dosio::FixedClock clock;
  std::unique_ptr<Zan> z;
  WaitRun() {
    Platform p;
    p.console = &console;
    p.fs = &fs;
    p.clock = &clock;
    z = std::make_unique<Zan>(p);
    std::string err;
    z->lay.outfile = std::make_unique<dosio::TextWriter>(fs.open_write("out.brl", false, &err));
    console.disk = [this] { return fs.files["out.brl"]; };
    console.gotoxy(10, 5);
  }
};

// The pause as the formatter makes it at a page end, through the callback
// the run gives it.
void dopagewait(Zan& z) {
  // The callback returns false for "c" or "C"; clearing the flag is what turns the later pauses
  // off.
  if (!z.lay.pagewait()) z.lay.pagewait_now = 0;
}

TEST(PageWaitPrompt, PromptOnBottomRowThenRestored) {
  WaitRun r;
  r.console.type("x");
  r.z->lay.pagewait_now = 1;
  dopagewait(*r.z);
  EXPECT_EQ(r.console.bottom, kPrompt.substr(0, kPrompt.size() - 1));
  EXPECT_EQ(r.console.x, 1 + static_cast<int>(kPrompt.size()));
  EXPECT_EQ(r.console.y, 25);
  EXPECT_EQ(r.console.row_trimmed(25), "");
  EXPECT_EQ(r.console.wherex(), 10);
  EXPECT_EQ(r.console.wherey(), 5);
  EXPECT_EQ(r.z->lay.pagewait_now, 1);
}

TEST(PageWaitPrompt, ContinuousKeyEndsThePauses) {
  for (const char* key : {"c", "C"}) {
    WaitRun r;
    r.console.type(key);
    r.z->lay.pagewait_now = 1;
    dopagewait(*r.z);
    EXPECT_EQ(r.z->lay.pagewait_now, 0) << key;
  }
}

// The low byte of 0x4800 is zero, so the first getch gives 0 and a second one must take the scan
// code. If it stayed behind, it would answer the next pause in place of "c", the flag would remain
// 1 and a key would be left in the queue.
TEST(PageWaitPrompt, ExtendedKeyIsReadWhole) {
  WaitRun r;
  r.console.press(0x4800);  // cursor up: a zero code and a scan code
  r.console.type("c");
  r.z->lay.pagewait_now = 1;
  dopagewait(*r.z);
  EXPECT_EQ(r.z->lay.pagewait_now, 1);
  dopagewait(*r.z);
  EXPECT_EQ(r.z->lay.pagewait_now, 0);
  EXPECT_TRUE(r.console.keys.empty());
}

}  // namespace
}  // namespace zan
