// Joined words: "of", "and", "for" and "with" written together with a
// following "the" or "a"; "to", "into" and "by" attached to the next word.
// The look-ahead never leaves the current line.
#include "translator/engine/joinedwords.h"

#include <cstring>
#include <string_view>

#include "translator/engine/accents.h"
#include "translator/engine/brailleline.h"
#include "translator/engine/charclass.h"
#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"

namespace zan {

int16_t islastword(EngineContext& e) {
  for (int i = e.in.iptr; i < e.in.ibuflen; ++i)
    if (isletter(static_cast<unsigned char>(e.in.inbuf[i]))) return 0;
  return 1;
}

namespace {

// The look-ahead over a list of candidates: the next word is found once
// and compared with each candidate in list order, as if it were read with
// getword (blanks skipped) and compared with each in turn.  Every candidate is small
// letters, and getword would read a word starting with a capital as
// capitals first, which no candidate equals; so only a run of small letters
// can match, and it is measured in place instead of being copied out.
// Returns the index of the first equal candidate, the word then consumed as
// getword would consume it; or -1, and nothing consumed.
// The longest word of the joined-word tables and of droppedwords.
constexpr int longestcandidate() {
  size_t m = 0;
  for (const Contraction* t : {ofwords, andwords, forwords, withwords})
    for (int i = 0; !t[i].pattern.empty(); ++i)
      m = t[i].pattern.size() > m ? t[i].pattern.size() : m;
  for (int i = 0; i < 12 && !droppedwords[i].empty(); ++i)
    m = droppedwords[i].size() > m ? droppedwords[i].size() : m;
  return static_cast<int>(m);
}
constexpr int kLongestCandidate = longestcandidate();
// The lengths of the lists, known when building: a joining word is met
// every few words, and counting its list each time showed in the profile.
constexpr int listlength(const Contraction* t) {
  int n = 0;
  while (!t[n].pattern.empty()) ++n;
  return n;
}
constexpr int droppedlength() {
  int n = 0;
  while (n < 12 && !droppedwords[n].empty()) ++n;
  return n;
}
constexpr int kOfWords = listlength(ofwords);
constexpr int kAndWords = listlength(andwords);
constexpr int kForWords = listlength(forwords);
constexpr int kWithWords = listlength(withwords);
constexpr int kDroppedWords = droppedlength();
static_assert(kLongestCandidate < 40, "a candidate is shorter than the longest word getword reads");

template <typename Candidate>
int nextwordin(EngineContext& e, int count, Candidate candidate) {
  const char* in = e.in.inbuf;
  const int end = e.in.ibuflen;
  int p = e.in.iptr;
  while (p < end && in[p] == ' ') ++p;
  // No candidate has more than kLongestCandidate letters, so a run of small
  // letters is measured only that far and one letter more: a longer run
  // equals none of them.
  int n = 0;
  while (p + n < end && n <= kLongestCandidate &&
         islowerletter(static_cast<unsigned char>(in[p + n])))
    ++n;
  if (n == 0 || n > kLongestCandidate) return -1;
  // A word with an accented letter is none of the candidates, which are
  // the words without accents.
  if (e.in.accents != 0 && hasaccent(e.in, p, p + n)) return -1;
  for (int i = 0; i < count; ++i) {
    const std::string_view c = candidate(i);
    if (static_cast<int>(c.size()) != n) continue;
    int k = 0;
    while (k < n && c[static_cast<size_t>(k)] == in[p + k]) ++k;
    if (k == n) {
      e.in.iptr = static_cast<int16_t>(p + n);
      ++e.wordcount;
      return i;
    }
  }
  return -1;
}

}  // namespace

namespace {

enum class Joiner { kNone, kOf, kAnd, kFor, kWith, kTo, kInto, kBy };

// Which of the seven words the lowered word is, by its length and letters.
Joiner joinerof(const char* w) {
  if (w[0] == 0 || w[1] == 0) return Joiner::kNone;
  if (w[2] == 0) {
    if (w[0] == 'o' && w[1] == 'f') return Joiner::kOf;
    if (w[0] == 't' && w[1] == 'o') return Joiner::kTo;
    if (w[0] == 'b' && w[1] == 'y') return Joiner::kBy;
    return Joiner::kNone;
  }
  if (w[3] == 0) {
    if (w[0] == 'a' && w[1] == 'n' && w[2] == 'd') return Joiner::kAnd;
    if (w[0] == 'f' && w[1] == 'o' && w[2] == 'r') return Joiner::kFor;
    return Joiner::kNone;
  }
  if (w[4] == 0) {
    if (w[0] == 'w' && w[1] == 'i' && w[2] == 't' && w[3] == 'h') return Joiner::kWith;
    if (w[0] == 'i' && w[1] == 'n' && w[2] == 't' && w[3] == 'o') return Joiner::kInto;
  }
  return Joiner::kNone;
}

}  // namespace

int16_t specialwordhandler(EngineContext& e, const char* word) {
  // Only the few words that can join are looked at further.  The
  // end-of-line test walks the rest of the line, so the joined-word tables
  // go without it: the word of small letters they look for is itself a
  // letter after this one, and with none there they find nothing anyway.
  const Joiner j = joinerof(word);
  if (j == Joiner::kNone) return 0;
  const Contraction* table = nullptr;
  int count = 0;
  switch (j) {
    case Joiner::kOf: table = ofwords, count = kOfWords; break;
    case Joiner::kAnd: table = andwords, count = kAndWords; break;
    case Joiner::kFor: table = forwords, count = kForWords; break;
    case Joiner::kWith: table = withwords, count = kWithWords; break;
    default: break;
  }
  if (table != nullptr) {
    const int i = nextwordin(e, count, [table](int k) { return table[k].pattern; });
    if (i < 0) return 0;
    outword(e, table[i].replacement.data());
    return 1;
  }

  if (islastword(e)) return 0;
  const char* sign = nullptr;
  if (j == Joiner::kTo) {
    sign = "6";
  } else if (j == Joiner::kInto) {
    sign = "96";
  } else if (j == Joiner::kBy) {
    // "by" joins only a number or a word after a blank, not a sign.
    const unsigned char c = static_cast<unsigned char>(e.in.inbuf[e.in.iptr]);
    if (e.in.iptr >= e.in.ibuflen || !(isdigitchar(c) || isspacechar(c))) return 0;
    sign = "0";
  } else {
    return 0;
  }
  outword(e, sign);
  stripblanks(e);
  e.scan.joinedword = 1;
  const int i = nextwordin(e, kDroppedWords, [](int k) { return droppedwords[k]; });
  if (i >= 0) outword(e, droppedwords[i].data());
  return 1;
}

}  // namespace zan
