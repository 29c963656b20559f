// The building blocks of the Grade 2 word translation, on a lowered word:
// the anywhere and prefix replacements of the rule steps, the "be" step and
// the contraction search.  Every replacement carries the protection mark
// (top bit), so that no later step matches across a stretch already
// translated.
#pragma once
#include <string_view>

namespace zan::wordsteps {

constexpr char kMark = static_cast<char>(0x80);
// Work buffers hold a word of 40 letters; no built-in replacement is longer
// than its pattern, so a word never grows beyond that during the steps.
constexpr int kWork = 48;
constexpr int kWordMax = 40;
constexpr int kZerosAfter = 32;

// The word being translated, with its length kept so that no step has to
// measure it again.
struct Word {
  char c[kWork];
  int n;
};

// w.c[from..to): every occurrence of pat, left to right without overlap
// and with letters compared regardless of case, becomes the marked rep;
// the rest of the word moves up (cut at kWork - 1 characters).
void anywhere(Word& w, int from, int to, std::string_view pat, std::string_view rep);
// A word that begins with pat (compared exactly) gets the marked rep in
// its place.
void prefix(Word& w, std::string_view pat, std::string_view rep);
// "be" before a letter and a vowel becomes the "be" cell.
void do_be(Word& w);
// The contraction search's result for p[0..n) (its first kWordMax
// characters), written to out (at most cap characters); returns their
// count.
int search(const char* p, int n, char* out, int cap);
// The rule steps, the contraction search and the steps after it, in
// place, on a word of at most 40 characters in small letters (any other
// character stands for itself and is part of no pattern); the marks are
// removed, and the kZerosAfter bytes of w.c after the braille (as many as
// there are) are zero.
void contract(Word& w);

}  // namespace zan::wordsteps
