#include "console/stream_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "console/tty_modes.h"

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
      console = std::make_unique<TerminalConsole>(out_w, false, std::move(kb), cs, false,
                                                  ScreenKind::kMain, TerminalCaps{});
    else
      console = std::make_unique<PlainConsole>(out_w, false, std::move(kb), cs, false);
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
  // No bell byte: output that is no terminal would only carry it along.
  EXPECT_EQ(p.output(),
            "\n\nZanmark Version 1.00\n"
            "working, please wait... <escape> to abort 5%\n"
            "*  control break is not functional:  *\n");
  EXPECT_EQ(c.wherex(), 1);
  EXPECT_EQ(c.wherey(), 15);
}

// Boxes are drawn a character at a time; a byte of code page 437 with no
// box form and no place in the locale's character set is shown as a code.
TEST(PlainConsole, BoxCharactersInTheLocalesCharacterSet) {
  const char box[] = "\xda\xc4\xbf\n\xb3 \xb3\n\xc0\xc4\xd9\n\x82";
  Piped ascii(false, false, "");
  for (const char* b = box; *b; ++b) ascii.console->putch(static_cast<unsigned char>(*b));
  EXPECT_EQ(ascii.output(), "+-+\n| |\n+-+\n<82>");
  Piped utf8(false, true, "");
  for (const char* b = box; *b; ++b) utf8.console->putch(static_cast<unsigned char>(*b));
  EXPECT_EQ(utf8.output(), "┌─┐\n│ │\n└─┘\n<82>");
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
  PlainConsole c(out, false, std::make_unique<Keyboard>(fd, false, true), Charset{}, false);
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
  // With no terminal to ask where its cursor is, the first output moves
  // everything on it up into the scrollback instead of drawing over it.
  const std::string start = "\r" + std::string(25, '\n') + "\x1b[25;1H";
  ASSERT_EQ(out.substr(0, start.size()), start) << testing::PrintToString(out);
  out.erase(0, start.size());
  EXPECT_EQ(out.substr(0, 12), "\x1b[3;5Habc\u2500") << "one move, then the text";
  // Writing past the last column of the last row scrolls the screen: a
  // line end on its last row.
  EXPECT_NE(out.find("\x1b[25;1H\n"), std::string::npos) << testing::PrintToString(out);
  EXPECT_EQ(out.substr(out.size() - 9), "\x1b[25;1H\nz") << "no move after z: the cursor is there";
}

// A run's keyboard check looks past stray keys for the one it wants and
// takes only that one.
TEST(StreamConsole, TakeWaitingLooksThroughEveryWaitingKey) {
  Piped p(false, false, "ab\x1b[Ac\x1b");
  Console& c = *p.console;
  auto is_escape = [](uint16_t k) { return k == kKeyEscape; };
  auto is_p = [](uint16_t k) { return (k & 0xFF) == 'p'; };
  EXPECT_FALSE(c.takewaiting(is_p));
  EXPECT_TRUE(c.takewaiting(is_escape));
  EXPECT_FALSE(c.takewaiting(is_escape)) << "one Escape, taken once";
  std::string rest;
  while (!c.keys_exhausted()) {
    uint16_t k = c.readkey();
    rest += (k & 0xFF) ? std::string(1, static_cast<char>(k & 0xFF)) : "<up>";
  }
  EXPECT_EQ(rest, "ab<up>c") << "the other keys wait on, in their order";
}

// The run asks between every two lines whether a key may wait; the
// answer no must never hide a key, a script not yet read, or a signal.
TEST(StreamConsole, KeysQuietOnlyWhenNothingCanWait) {
  Piped p(false, false, "x");
  Console& c = *p.console;
  EXPECT_FALSE(c.keys_quiet()) << "the script is not read yet";
  EXPECT_EQ(c.peekkey(), key_for_char('x'));
  EXPECT_FALSE(c.keys_quiet()) << "a key waits";
  EXPECT_EQ(c.readkey(), key_for_char('x'));
  EXPECT_TRUE(c.keys_exhausted());
  EXPECT_TRUE(c.keys_quiet());
}

// On a terminal the run looks between lines, the terminal is asked at
// most every 10 ms and the clock read at every eighth look: an Escape
// typed during a run is seen within those 10 ms, the 50 ms a lone escape
// byte waits for the rest of a sequence, and eight lines.  Lines of a
// millisecond each here; a key typed before it stays waiting.
TEST(StreamConsole, EscapeAtATerminalIsSeenWithinItsBound) {
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  const int out = open("/dev/null", O_WRONLY);
  PlainConsole c(out, false, std::make_unique<Keyboard>(keys[0], true, true), Charset{}, false);
  auto is_escape = [](uint16_t k) { return k == kKeyEscape; };
  auto look = [&] { return !c.keys_quiet() && c.takewaiting(is_escape); };
  EXPECT_FALSE(look()) << "nothing typed";
  ASSERT_EQ(::write(keys[1], "x\x1b", 2), 2);
  int looks = 1;
  while (!look() && looks < 1000) {
    usleep(1000);
    ++looks;
  }
  EXPECT_LE(looks, 10 + 50 + 8) << "looks, a millisecond apart, until Escape was seen";
  EXPECT_EQ(c.peekkey(), key_for_char('x')) << "the key typed before it waits on";
  close(keys[1]);
  close(out);
}

TEST(StreamConsole, KeysQuietUntilASignalComes) {
  // Signal handlers are the process's own: the test runs in a child.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    install_signal_handlers();
    const int out = open("/dev/null", O_WRONLY);
    int faults = 0;
    {
      PlainConsole c(out, false, nullptr, Charset{}, false);
      auto is_escape = [](uint16_t k) { return k == kKeyEscape; };
      if (!c.keys_quiet()) faults |= 1;
      raise(SIGWINCH);
      if (c.keys_quiet()) faults |= 2;
      c.peekkey();  // serves the resize
      if (!c.keys_quiet()) faults |= 4;
      raise(SIGTERM);
      if (c.keys_quiet()) faults |= 8;
      if (!c.takewaiting(is_escape)) faults |= 16;
      if (c.keys_quiet()) faults |= 32;
    }
    _exit(faults);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "fault bits";
}

TEST(PlainConsole, ControlBytesShownAsVisibleEscapes) {
  const struct {
    std::string in, shown;
  } cases[] = {
      {"title\x1b]2;owned\a!", "title^[]2;owned!"},  // a window title change
      {"tab\there\r", "tab^Ihere^M"},
      {"del\x7f csi\x9b"
       "1m",
       "del^? csi<9B>1m"},                                       // C1 outside UTF-8
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stays
  };
  for (const auto& k : cases) {
    Piped p(false, true, "");
    p.console->cputs(k.in.c_str());
    EXPECT_EQ(p.output(), k.shown) << testing::PrintToString(k.in);
  }
}

}  // namespace
}  // namespace con
