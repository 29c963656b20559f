// A word's first sixteen characters as two little-endian numbers, so that
// the whole-word table and the prefix steps compare a word with a pattern
// in one or two comparisons instead of letter by letter.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zan {

struct Packed16 {
  uint64_t lo = 0;  // characters 0 to 7
  uint64_t hi = 0;  // characters 8 to 15
};

// Up to eight characters as one number, the first in its lowest byte.
constexpr uint64_t pack8(std::string_view s) {
  uint64_t x = 0;
  for (size_t k = 0; k < s.size() && k < 8; ++k)
    x |= uint64_t{static_cast<unsigned char>(s[k])} << (8 * k);
  return x;
}

// The first sixteen characters of s, the bytes after them zero.
constexpr Packed16 pack16(std::string_view s) {
  return {pack8(s), s.size() > 8 ? pack8(s.substr(8)) : 0};
}

// Eight characters at p as such a number.
inline uint64_t load8(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  if constexpr (std::endian::native != std::endian::little) x = __builtin_bswap64(x);
  return x;
}

// The bytes of the two numbers that the first n characters cover, for n
// from 0 to 16.
struct Keep16 {
  Packed16 of[17] = {};
  constexpr Keep16() {
    for (int n = 0; n <= 16; ++n)
      for (int i = 0; i < n; ++i) (i < 8 ? of[n].lo : of[n].hi) |= uint64_t{0xff} << (8 * (i % 8));
  }
};
inline constexpr Keep16 kKeep16;

}  // namespace zan
