// Numbers in braille: the digits "1" to "9" are the cells of "a" to "i"
// and "0" that of "j", after a number sign.  Pure data of the braille code,
// shared by the engine (numbers in the text) and the formatter (page
// numbers), neither of which owns it.
#pragma once

namespace zan {

// The cell of a digit; any other character stays as it is.
constexpr char braille_digit(unsigned char c) {
  if (c >= '1' && c <= '9') return static_cast<char>('a' + (c - '1'));
  if (c == '0') return 'j';
  return static_cast<char>(c);
}

// Every digit of the zero-terminated string becomes its cell.
inline void strtobrlnum(char* string) {
  for (char* p = string; *p; ++p) *p = braille_digit(static_cast<unsigned char>(*p));
}

}  // namespace zan
