#include "translator/format/unicodebraille.h"

namespace zan {
namespace {

// Dots of the 64 cells in the order of their ASCII characters 0x20..0x5F:
// blank ! " # $ % & ' ( ) * + , - . / 0..9 : ; < = > ? @ A..Z [ \ ] ^ _
constexpr uint8_t kDots[64] = {
    0,                                       // blank
    0b101110, 0b010000, 0b111100, 0b101011,  // ! " # $
    0b101001, 0b101111, 0b000100, 0b110111,  // % & ' (
    0b111110, 0b100001, 0b101100, 0b100000,  // ) * + ,
    0b100100, 0b101000, 0b001100,            // - . /
    0b110100, 0b000010, 0b000110, 0b010010,  // 0 1 2 3
    0b110010, 0b100010, 0b010110, 0b110110,  // 4 5 6 7
    0b100110, 0b010100,                      // 8 9
    0b110001, 0b110000, 0b100011, 0b111111,  // : ; < =
    0b011100, 0b111001, 0b001000,            // > ? @
    0b000001, 0b000011, 0b001001, 0b011001,  // A B C D
    0b010001, 0b001011, 0b011011, 0b010011,  // E F G H
    0b001010, 0b011010, 0b000101, 0b000111,  // I J K L
    0b001101, 0b011101, 0b010101, 0b001111,  // M N O P
    0b011111, 0b010111, 0b001110, 0b011110,  // Q R S T
    0b100101, 0b100111, 0b111010, 0b101101,  // U V W X
    0b111101, 0b110101,                      // Y Z
    0b101010, 0b110011, 0b111011, 0b011000,  // [ \ ] ^
    0b111000,                                // _
};

struct CharOfDots {
  char c[64] = {};
  constexpr CharOfDots() {
    for (int i = 0x20; i < 0x60; ++i) c[kDots[i - 0x20]] = static_cast<char>(i);
    // The small forms, as the translator writes them.
    for (int i = 0x60; i < 0x7F; ++i) c[kDots[i - 0x40]] = static_cast<char>(i);
  }
};
constexpr CharOfDots kChars;

void put3(char*& o, char32_t cp) {
  *o++ = static_cast<char>(0xE0 | (cp >> 12));
  *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  *o++ = static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

int brailledots(unsigned char c) {
  if (c < 0x20 || c >= 0x7F) return -1;
  return kDots[c >= 0x60 ? c - 0x40 : c - 0x20];
}

char braillechar(int dots) { return kChars.c[dots & 63]; }

bool UnicodeBrailleSink::write(const char* buf, std::size_t n, std::string* err) {
  char out[3 * 4096];
  std::size_t i = 0;
  while (i < n) {
    char* o = out;
    for (std::size_t k = 0; k < 4096 && i < n; ++k, ++i) {
      const unsigned char c = static_cast<unsigned char>(buf[i]);
      const int dots = brailledots(c);
      if (dots >= 0) {
        put3(o, 0x2800 + static_cast<char32_t>(dots));
      } else if (c < 0x7F) {
        *o++ = static_cast<char>(c);
      } else {
        put3(o, 0xFFFD);
      }
    }
    if (!next_->write(out, static_cast<std::size_t>(o - out), err)) return false;
  }
  return true;
}

void UnicodeBrailleReader::convert(const char* p, std::size_t n, std::string& out) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(p[i]);
    if (heldlen_ == 0) {
      // U+2800..U+283F is E2 A0 80..E2 A0 BF; only E2 can begin one.
      if (b == 0xE2) {
        held_[heldlen_++] = static_cast<char>(b);
      } else {
        out.push_back(static_cast<char>(b));
      }
      continue;
    }
    held_[heldlen_++] = static_cast<char>(b);
    const unsigned char b1 = static_cast<unsigned char>(held_[1]);
    if (heldlen_ == 2 && b1 == 0xA0) continue;
    if (heldlen_ == 3 && b1 == 0xA0 && (b & 0xC0) == 0x80) {
      out.push_back(braillechar(b & 0x3F));
      heldlen_ = 0;
      continue;
    }
    // Not a six-dot pattern: as it is.  The byte that showed it may begin
    // a pattern of its own.
    const bool again = b == 0xE2;
    out.append(held_, static_cast<std::size_t>(heldlen_ - (again ? 1 : 0)));
    heldlen_ = 0;
    if (again) held_[heldlen_++] = static_cast<char>(b);
  }
}

void UnicodeBrailleReader::finish(std::string& out) {
  out.append(held_, static_cast<std::size_t>(heldlen_));
  heldlen_ = 0;
}

}  // namespace zan
