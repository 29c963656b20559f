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
enum Scan : uint8_t {
  kScanF1 = 59, kScanF2, kScanF3, kScanF4, kScanF5, kScanF6, kScanF7, kScanF8, kScanF9, kScanF10,
  kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75, kScanRight = 77,
  kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanInsert = 82, kScanDelete = 83,
  kScanCtrlEnd = 117, kScanCtrlHome = 119,
};

constexpr uint16_t extended(uint8_t scan) { return static_cast<uint16_t>(scan << 8); }

}  // namespace con
