/*
 * Checks the decoding of key bytes, first on KeyDecoder alone and then through a Keyboard that
 * reads a pipe. The decoder tests share the helper decode, which feeds some bytes and collects
 * events until next returns false. Held bytes stay in the decoder between calls, so successive
 * calls on the same one continue a single stream. The pipe test adds real time and a real end of
 * input.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/keys.h"

namespace con {
namespace {

// With an empty string and final set, this acts as the escape timer running out on the bytes
// already held.
std::vector<uint32_t> decode(KeyDecoder& d, const std::string& bytes, bool final) {
  d.feed(bytes.data(), bytes.size());
  std::vector<uint32_t> out;
  uint32_t ev;
  while (d.next(&ev, final)) out.push_back(ev);
  return out;
}

// Plain keys are expected as scan code and character: a is scan code 30, 0x1E, over 0x61. final
// stays false, so each sequence must be recognised without help from the timer.
TEST(KeyDecoder, TerminalBytesBecomeBiosCodes) {
  const uint16_t up = extended(kScanUp), home = extended(kScanHome), end = extended(kScanEnd);
  struct Case {
    std::string bytes;
    std::vector<uint32_t> keys;
  } cases[] = {
      {"a", {0x1E61}},
      {"O\r\n", {0x184F, kKeyEnter, kKeyEnter}},
      {"\x7f\x08\t", {kKeyBackspace, kKeyBackspace, kKeyTab}},
      {"x\x03y", {0x2D78, kEventBreak, 0x1579}},
      {std::string("\0z", 2), {0x2C7A}},
      {"\x1b[A\x1bOA\x1b[1;2A", {up, up, up}},
      {"\x1b[H\x1bOH\x1b[1~\x1b[7~", {home, home, home, home}},
      {"\x1b[F\x1bOF\x1b[4~\x1b[8~", {end, end, end, end}},
      {"\x1b[B\x1b[C\x1b[D", {extended(kScanDown), extended(kScanRight), extended(kScanLeft)}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {extended(kScanInsert), extended(kScanDelete), extended(kScanPgUp), extended(kScanPgDn)}},
      {"\x1b[1;5F\x1b[4;5~\x1b[8^",
       {extended(kScanCtrlEnd), extended(kScanCtrlEnd), extended(kScanCtrlEnd)}},
      {"\x1b[1;5H\x1b[7^", {extended(kScanCtrlHome), extended(kScanCtrlHome)}},
      {"\x1bOP\x1b[11~\x1b[[A", {extended(kScanF1), extended(kScanF1), extended(kScanF1)}},
      {"\x1b[[E\x1b[15~\x1b[21~", {extended(kScanF5), extended(kScanF5), extended(kScanF10)}},
      // Keys we do not know vanish whole instead of typing their tails.
      {"\x1b[1;3Ax\x1b[200~y\x1bOxz", {0x2D78, 0x1579, 0x2C7A}},
      {"\x1b\x1b[A", {kKeyEscape, up}},
      {"\x1bq", {kKeyEscape, 0x1071}},
  };
  for (const Case& c : cases) {
    // A new decoder for each case keeps bytes left over by one from reaching the next.
    KeyDecoder d;
    EXPECT_EQ(decode(d, c.bytes, false), c.keys) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(d.holding());
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimerOrTheEnd) {
  KeyDecoder d;
  EXPECT_TRUE(decode(d, "\x1b", false).empty());
  EXPECT_TRUE(d.holding());
  EXPECT_EQ(decode(d, "", true), std::vector<uint32_t>{kKeyEscape});

  EXPECT_TRUE(decode(d, "\x1b[", false).empty());
  // The sequence arrives in three pieces, and no event may come before the F completes it.
  EXPECT_EQ(decode(d, "1;5", false), std::vector<uint32_t>{});
  EXPECT_EQ(decode(d, "F", false), std::vector<uint32_t>{extended(kScanCtrlEnd)});

  // A prefix cut off by the timer is what it is: Escape, then the rest.
  EXPECT_TRUE(decode(d, "\x1b[", false).empty());
  EXPECT_EQ(decode(d, "", true), (std::vector<uint32_t>{kKeyEscape, 0x1A5B}));
}

TEST(KeyDecoder, CtrlZAndTerminfoSequences) {
  KeyDecoder d;
  // By default Ctrl-Z is a key: the scan code of z, 0x2C, over character 0x1A.
  EXPECT_EQ(decode(d, "\x1a", false), std::vector<uint32_t>{0x2C1A});
  d.set_ctrl_z_suspends(true);
  EXPECT_EQ(decode(d, "\x1a", false), std::vector<uint32_t>{kEventSuspend});
  d.add_sequence("\x1b[99~", extended(kScanF7));
  d.add_sequence("\x1b[3~", 0);  // redefined as no key
  // One event for two sequences: the added one gives F7, and the other, Delete until its
  // redefinition, vanishes.
  EXPECT_EQ(decode(d, "\x1b[99~\x1b[3~", false), std::vector<uint32_t>{extended(kScanF7)});
}

// A keyboard on a pipe: the escape timer works while the writer is still
// there, and the end of the pipe exhausts the keys.
TEST(Keyboard, EscapeTimerAndEndOfScript) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The keyboard owns the read end and closes it; the test closes the write end itself. Not being
  // a terminal, it adds no terminfo sequences.
  Keyboard kb(fds[0], false, true);
  uint32_t ev = 0;
  EXPECT_FALSE(kb.next_event(&ev, 0));
  ASSERT_EQ(::write(fds[1], "\x1b", 1), 1);
  // The write end is still open, so this Escape can only come from the 50 ms timer, well within
  // the 2000 ms allowed.
  ASSERT_TRUE(kb.next_event(&ev, 2000));
  EXPECT_EQ(ev, kKeyEscape);
  ASSERT_EQ(::write(fds[1], "\x1b[6~q", 5), 5);
  ASSERT_TRUE(kb.next_event(&ev, 2000));
  EXPECT_EQ(ev, extended(kScanPgDn));
  ASSERT_TRUE(kb.next_event(&ev, 2000));
  EXPECT_EQ(ev, 0x1071u);
  // All keys have been taken, but the pipe has not ended, so more may come.
  EXPECT_FALSE(kb.exhausted());
  ASSERT_EQ(::write(fds[1], "\x1b[", 2), 2);
  close(fds[1]);
  ASSERT_TRUE(kb.next_event(&ev, 2000));
  EXPECT_EQ(ev, kKeyEscape) << "input ended: the held prefix is decoded at once";
  ASSERT_TRUE(kb.next_event(&ev, 2000));
  EXPECT_EQ(ev, 0x1A5Bu);
  // A timeout of -1 sets no limit, so this call returns only because the end of the pipe was
  // already noticed.
  EXPECT_FALSE(kb.next_event(&ev, -1));
  EXPECT_TRUE(kb.exhausted());
}

}  // namespace
}  // namespace con
