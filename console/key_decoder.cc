/*
 * Splits the byte stream of a terminal into key events. The known escape sequences form a tree of
 * bytes in nodes_, filled by the constructor and open to later additions through add_sequence.
 * feed only appends to pending_, and next takes bytes off its front, one event a call, so a caller
 * repeats next until it returns false. An escape byte starts a walk down the tree, while any other
 * byte is translated alone. Where the bytes end inside a possible sequence they stay in pending_
 * until more are fed or next is called with final set.
 */
#include "console/key_decoder.h"

#include "console/keys.h"

namespace con {

namespace {

constexpr unsigned char kEsc = 0x1B;

struct Sequence {
  const char* bytes;
  uint16_t code;
};

// BIOS scan codes of keys that the Scan list does not name.
constexpr uint8_t kScanCtrlLeft = 115, kScanCtrlRight = 116, kScanCtrlPgDn = 118,
                  kScanCtrlPgUp = 132, kScanShiftTab = 15;

// The common forms, xterm (normal and application cursor keys), VT220 and
// the Linux console.
// clang-format off
constexpr Sequence kBuiltIn[] = {
    {"\x1b[A", extended(kScanUp)},        {"\x1bOA", extended(kScanUp)},
    {"\x1b[B", extended(kScanDown)},      {"\x1bOB", extended(kScanDown)},
    {"\x1b[C", extended(kScanRight)},     {"\x1bOC", extended(kScanRight)},
    {"\x1b[D", extended(kScanLeft)},      {"\x1bOD", extended(kScanLeft)},
    {"\x1b[H", extended(kScanHome)},      {"\x1bOH", extended(kScanHome)},
    {"\x1b[1~", extended(kScanHome)},     {"\x1b[7~", extended(kScanHome)},
    {"\x1b[F", extended(kScanEnd)},       {"\x1bOF", extended(kScanEnd)},
    {"\x1b[4~", extended(kScanEnd)},      {"\x1b[8~", extended(kScanEnd)},
    {"\x1b[2~", extended(kScanInsert)},   {"\x1b[3~", extended(kScanDelete)},
    {"\x1b[5~", extended(kScanPgUp)},     {"\x1b[6~", extended(kScanPgDn)},
    {"\x1bOP", extended(kScanF1)},        {"\x1b[11~", extended(kScanF1)},
    {"\x1b[[A", extended(kScanF1)},       {"\x1bOQ", extended(kScanF2)},
    {"\x1b[12~", extended(kScanF2)},      {"\x1b[[B", extended(kScanF2)},
    {"\x1bOR", extended(kScanF3)},        {"\x1b[13~", extended(kScanF3)},
    {"\x1b[[C", extended(kScanF3)},       {"\x1bOS", extended(kScanF4)},
    {"\x1b[14~", extended(kScanF4)},      {"\x1b[[D", extended(kScanF4)},
    {"\x1b[15~", extended(kScanF5)},      {"\x1b[[E", extended(kScanF5)},
    {"\x1b[17~", extended(kScanF6)},      {"\x1b[18~", extended(kScanF7)},
    {"\x1b[19~", extended(kScanF8)},      {"\x1b[20~", extended(kScanF9)},
    {"\x1b[21~", extended(kScanF10)},
    {"\x1b[1;5F", extended(kScanCtrlEnd)},  {"\x1b[4;5~", extended(kScanCtrlEnd)},
    {"\x1b[8^", extended(kScanCtrlEnd)},    {"\x1bO5F", extended(kScanCtrlEnd)},
    {"\x1b[1;5H", extended(kScanCtrlHome)}, {"\x1b[1;5~", extended(kScanCtrlHome)},
    {"\x1b[7^", extended(kScanCtrlHome)},   {"\x1bO5H", extended(kScanCtrlHome)},
    {"\x1b[1;5D", extended(kScanCtrlLeft)}, {"\x1b[1;5C", extended(kScanCtrlRight)},
    {"\x1b[5;5~", extended(kScanCtrlPgUp)}, {"\x1b[6;5~", extended(kScanCtrlPgDn)},
    {"\x1b[Z", extended(kScanShiftTab)},    {"\x1bOM", kKeyEnter},
    // Shifted forms give the plain key, as on the PC.
    {"\x1b[1;2A", extended(kScanUp)},     {"\x1b[1;2B", extended(kScanDown)},
    {"\x1b[1;2C", extended(kScanRight)},  {"\x1b[1;2D", extended(kScanLeft)},
    {"\x1b[1;2H", extended(kScanHome)},   {"\x1b[1;2F", extended(kScanEnd)},
    {"\x1b[2;2~", extended(kScanInsert)}, {"\x1b[3;2~", extended(kScanDelete)},
    {"\x1b[5;2~", extended(kScanPgUp)},   {"\x1b[6;2~", extended(kScanPgDn)},
};
// clang-format on

}  // namespace

KeyDecoder::KeyDecoder() {
  // Node 0 is the root from which each walk starts, so it must exist before the first sequence is
  // added.
  nodes_.emplace_back();
  for (const Sequence& s : kBuiltIn) add_sequence(s.bytes, s.code);
}

// Returns the index of the node reached from node by byte b, or -1 when no sequence goes on that
// way.
int KeyDecoder::child(int node, unsigned char b) const {
  for (const auto& [byte, next] : nodes_[static_cast<std::size_t>(node)].kids)
    if (byte == b) return next;
  return -1;
}

void KeyDecoder::add_sequence(std::string_view seq, uint16_t code) {
  // next walks the tree only from an escape byte, so other beginnings could never match. A lone
  // escape is refused too, which keeps that byte free to be the Escape key.
  if (seq.size() < 2 || static_cast<unsigned char>(seq[0]) != kEsc) return;
  int node = 0;
  for (unsigned char b : seq) {
    int next = child(node, b);
    if (next < 0) {
      // Nodes refer to each other by index because emplace_back may move the whole vector; for the
      // same reason the parent is looked up again after it.
      next = static_cast<int>(nodes_.size());
      nodes_.emplace_back();
      nodes_[static_cast<std::size_t>(node)].kids.emplace_back(b, next);
    }
    node = next;
  }
  // A sequence added again ends at the same node, so its new code replaces the old one.
  nodes_[static_cast<std::size_t>(node)].terminal = true;
  nodes_[static_cast<std::size_t>(node)].code = code;
}

void KeyDecoder::feed(const char* bytes, std::size_t n) { pending_.append(bytes, n); }

uint32_t KeyDecoder::single_byte(unsigned char b) const {
  switch (b) {
    case 3: return kEventBreak;
    case 8:
    case 127: return kKeyBackspace;
    // Both line-end bytes give the one Enter code 0x1C0D, so a CR LF pair counts as two Enters.
    case 10:
    case 13: return kKeyEnter;
    case 26: return ctrl_z_suspends_ ? kEventSuspend : key_for_char(26);
    default: return key_for_char(b);
  }
}

// Writes *event only when it returns true. A false return means that nothing is pending or that
// the pending bytes may still become a longer sequence.
bool KeyDecoder::next(uint32_t* event, bool final) {
  while (!pending_.empty()) {
    unsigned char b = static_cast<unsigned char>(pending_[0]);
    if (b != kEsc) {
      pending_.erase(0, 1);
      if (b == 0) continue;  // Ctrl-Space: no character to give
      *event = single_byte(b);
      return true;
    }
    // Longest known sequence at the front.
    int node = 0;
    // Length of the longest complete sequence so far. The walk goes on past it, and if the longer
    // one fails, this one still counts.
    std::size_t matched = 0;
    uint16_t code = 0;
    std::size_t i = 0;
    for (; i < pending_.size(); ++i) {
      node = child(node, static_cast<unsigned char>(pending_[i]));
      if (node < 0) break;
      if (nodes_[static_cast<std::size_t>(node)].terminal) {
        matched = i + 1;
        code = nodes_[static_cast<std::size_t>(node)].code;
      }
    }
    // True when the bytes ran out at a node with children: ESC [ 1 may yet become ESC [ 1 ~ or ESC
    // [ 1 ; 5 F.
    bool could_grow =
        node >= 0 && i == pending_.size() && !nodes_[static_cast<std::size_t>(node)].kids.empty();
    // Tested before matched is used, so a complete sequence that also begins a longer one waits as
    // well.
    if (could_grow && !final) return false;
    if (matched == 0 && pending_.size() >= 2 && (pending_[1] == '[' || pending_[1] == 'O')) {
      // A sequence of a key we do not know: swallow it whole rather than
      // letting its tail arrive as typed characters.
      std::size_t end = 0;
      // After ESC O exactly one more byte belongs to the key.
      if (pending_[1] == 'O') {
        if (pending_.size() >= 3) end = 3;
      } else {
        // Parameter bytes run up to one closing byte: in ESC [ 1 ; 3 A, j stops at index 5, the A,
        // and 6 bytes are dropped.
        std::size_t j = 2;
        while (j < pending_.size() && pending_[j] >= 0x20 && pending_[j] <= 0x3F) ++j;
        if (j < pending_.size() && pending_[j] >= 0x40 && pending_[j] <= 0x7E)
          end = j + 1;
        else if (j < pending_.size())
          end = 0;  // not a sequence after all
        else if (!final)
          return false;  // the rest is still coming
      }
      // end is still 0 when the sequence was broken off; its escape byte then becomes the Escape
      // key below.
      if (end > 0) {
        pending_.erase(0, end);
        continue;
      }
      if (!final && pending_.size() < 3) return false;
    }
    if (matched > 0) {
      pending_.erase(0, matched);
      // Code 0 marks a sequence to swallow, so the loop goes on to the bytes behind it.
      if (code == 0) continue;
      *event = code;
      return true;
    }
    // Only the escape byte is removed. The bytes behind it are decoded by later calls: ESC [ with
    // final set gives Escape, then 0x1A5B for the bracket.
    pending_.erase(0, 1);
    *event = kKeyEscape;
    return true;
  }
  return false;
}

}  // namespace con
