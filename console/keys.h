// BIOS key codes: a 16-bit code with the scan code in the high byte and the
// character in the low byte.  Extended keys have character 0; read without
// echo they arrive as 0 and then the scan code.
#pragma once
#include <cstdint>

namespace con {

constexpr uint16_t kKeyEscape = 0x011B;
constexpr uint16_t kKeyEnter = 0x1C0D;
constexpr uint16_t kKeyBackspace = 0x0E08;
constexpr uint16_t kKeyTab = 0x0F09;

// Scan codes of the extended keys.
// clang-format off
enum Scan : uint8_t {
  kScanF1 = 59, kScanF2, kScanF3, kScanF4, kScanF5, kScanF6, kScanF7, kScanF8, kScanF9, kScanF10,
  kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75, kScanRight = 77,
  kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanInsert = 82, kScanDelete = 83,
  kScanCtrlEnd = 117, kScanCtrlHome = 119,
};
// clang-format on

constexpr uint16_t extended(uint8_t scan) { return static_cast<uint16_t>(scan << 8); }

// The scan code of the US keyboard key that types character c (shifted and
// control forms share the key's scan code), 0 for characters no key types.
constexpr uint8_t scan_for_char(unsigned char c) {
  constexpr const char* kRows[] = {
      "1234567890-=",  // scan 2..13
      "qwertyuiop[]",  // 16..27
      "asdfghjkl;'`",  // 30..41
      "\\zxcvbnm,./",  // 43..53
  };
  constexpr const char* kShifted[] = {
      "!@#$%^&*()_+",
      "QWERTYUIOP{}",
      "ASDFGHJKL:\"~",
      "|ZXCVBNM<>?",
  };
  constexpr uint8_t kFirst[] = {2, 16, 30, 43};
  switch (c) {
    case 27: return 1;
    case 8: return 14;
    case 9: return 15;
    case 13: return 28;
    case 10: return 28;  // Ctrl+Enter
    case ' ': return 57;
    default: break;
  }
  if (c >= 1 && c <= 26) c = static_cast<unsigned char>('a' + c - 1);  // Ctrl+letter
  for (int r = 0; r < 4; ++r)
    for (int i = 0; kRows[r][i]; ++i)
      if (kRows[r][i] == c || kShifted[r][i] == c) return static_cast<uint8_t>(kFirst[r] + i);
  return 0;
}

// The 16-bit code of the key that types character c, as the BIOS gives it.
constexpr uint16_t key_for_char(unsigned char c) {
  return static_cast<uint16_t>(scan_for_char(c) << 8 | c);
}

static_assert(key_for_char(27) == kKeyEscape && key_for_char(13) == kKeyEnter &&
              key_for_char(8) == kKeyBackspace && key_for_char(9) == kKeyTab);
static_assert(key_for_char('a') == 0x1E61 && key_for_char('O') == 0x184F &&
              key_for_char('/') == 0x352F && key_for_char('\\') == 0x2B5C);

}  // namespace con
