// Character classes of the scanner and the word translator.  ASCII only:
// every code from 128 up belongs to none of them, whatever the locale.
#pragma once

namespace zan {

constexpr bool isupperletter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool islowerletter(unsigned char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isletter(unsigned char c) { return isupperletter(c) || islowerletter(c); }
constexpr bool isdigitchar(unsigned char c) { return c >= '0' && c <= '9'; }
// The blanks that let "by" join a following word: space, tab, line feed,
// vertical tab, form feed, carriage return.
constexpr bool isspacechar(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr char tolowerletter(char c) {
  return isupperletter(static_cast<unsigned char>(c)) ? static_cast<char>(c + ('a' - 'A')) : c;
}

}  // namespace zan
