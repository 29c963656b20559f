#include "console/stream_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace con {
namespace {

// A console writing into a pipe, its keys from another pipe.
struct Piped {
  explicit Piped(bool terminal, bool utf8, const std::string& keys) {
    int out[2], in[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(in), 0);
    out_r = out[0];
    out_w = out[1];
    fcntl(out_r, F_SETFL, O_NONBLOCK);
    EXPECT_EQ(::write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    close(in[1]);
    auto kb = std::make_unique<Keyboard>(in[0], false, true);
    Charset cs{utf8};
    if (terminal)
      console = std::make_unique<TerminalConsole>(out_w, std::move(kb), cs, false);
    else
      console = std::make_unique<PlainConsole>(out_w, std::move(kb), cs, false);
  }
  ~Piped() {
    console.reset();
    close(out_r);
    close(out_w);
  }
  std::string output() {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = read(out_r, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    return s;
  }
  int out_r, out_w;
  std::unique_ptr<Console> console;
};

TEST(PlainConsole, TextsOnlyInOrderEachRowOnItsOwnLine) {
  Piped p(false, false, "");
  Console& c = *p.console;
  c.clrscr();
  c.cputs("\n\nZanmark Version 1.00\n");
  c.gotoxy(1, 15);
  c.cputs("working, please wait... <escape> to abort ");
  c.gotoxy(50, 15);
  c.cputs("5%");
  c.gotoxy(1, 1);
  c.cputs("\a*  control break is not functional:  *");
  c.clreol();
  c.window(10, 10, 20, 20);
  EXPECT_EQ(c.wherex(), 1);
  c.window(1, 1, 80, 25);
  c.gotoxy(1, 15);
  EXPECT_EQ(p.output(),
            "\n\nZanmark Version 1.00\n"
            "working, please wait... <escape> to abort 5%\n"
            "\a*  control break is not functional:  *\n");
  EXPECT_EQ(c.wherex(), 1);
  EXPECT_EQ(c.wherey(), 15);
}

TEST(PlainConsole, BoxCharactersInTheLocalesCharacterSet) {
  const char box[] = "\xda\xc4\xbf\n\xb3 \xb3\n\xc0\xc4\xd9\n\x82";
  Piped ascii(false, false, "");
  ascii.console->cputs(box);
  EXPECT_EQ(ascii.output(), "+-+\n| |\n+-+\n\x82");
  Piped utf8(false, true, "");
  utf8.console->cputs(box);
  EXPECT_EQ(utf8.output(), "┌─┐\n│ │\n└─┘\n\x82");
}

TEST(StreamConsole, ScriptedKeysBreaksAndEscapeOnceExhausted) {
  Piped p(false, false, "o\x03\x1b[B");
  Console& c = *p.console;
  int breaks = 0;
  c.set_break_handler([&] {
    ++breaks;
    c.cputs("[break]");
  });
  EXPECT_EQ(c.peekkey(), 0x186F);
  EXPECT_EQ(breaks, 1) << "the poll took in the whole script, the break included";
  EXPECT_EQ(c.getch(), 'o');
  EXPECT_EQ(c.getch(), 0);
  EXPECT_EQ(c.getch(), kScanDown);
  EXPECT_TRUE(c.keys_exhausted());
  EXPECT_EQ(c.readkey(), kKeyEscape);
  EXPECT_EQ(c.peekkey(), 0);
  EXPECT_EQ(p.output(), "[break]");
}

// A script's last key is seen by the poll that meets it, also a lone
// escape whose end of script follows it.
TEST(StreamConsole, ScriptedEscapeIsSeenAtTheFirstPoll) {
  Piped p(false, false, "\x1b");
  EXPECT_EQ(p.console->peekkey(), kKeyEscape);
}

// Only so many keys wait at a time, but none is lost: they come in order.
TEST(StreamConsole, LongScriptComesWholeAndInOrder) {
  const std::string script = "abcdefghijklmnopqrstuvwxyz0123456789";
  Piped p(false, false, script);
  Console& c = *p.console;
  EXPECT_EQ(c.peekkey(), key_for_char('a'));
  std::string got;
  while (!c.keys_exhausted()) got.push_back(static_cast<char>(c.readkey() & 0xFF));
  EXPECT_EQ(got, script);
}

// A key source that never ends and brings no key (zero bytes) does not
// hold up a poll.
TEST(StreamConsole, EndlessSourceOfNoKeysDoesNotHoldUpAPoll) {
  int fd = open("/dev/zero", O_RDONLY);
  ASSERT_GE(fd, 0);
  int out = open("/dev/null", O_WRONLY);
  PlainConsole c(out, std::make_unique<Keyboard>(fd, false, true), Charset{}, false);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(c.peekkey(), 0);
  EXPECT_FALSE(c.keys_exhausted());
  close(out);
}

TEST(TerminalConsole, TracksTheCursorAndMovesOnlyWhenNeeded) {
  Piped p(true, true, "");
  Console& c = *p.console;
  c.gotoxy(5, 3);
  c.cputs("ab");
  c.cputs("c");
  c.putch(0xc4);
  c.gotoxy(79, 25);
  c.cputs("xyz");
  EXPECT_EQ(c.wherex(), 2);
  EXPECT_EQ(c.wherey(), 25);
  std::string out = p.output();
  EXPECT_EQ(out.substr(0, 12), "\x1b[3;5Habc\u2500") << "one move, then the text";
  // Writing past the last column of the last row scrolls the screen's rows.
  EXPECT_NE(out.find("\x1b[1;25r\x1b[25;1H\x1b" "D\x1b[r"), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 8), "\x1b[25;1Hz") << "no move after z: the cursor is there";
}

}  // namespace
}  // namespace con
