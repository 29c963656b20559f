// The word translator: one word from the scanner to braille, through the
// macros, the single-letter rules, the capital signs, the joined words, the
// user's exceptions, the whole-word table and the Grade 2 rule steps with the
// contraction search.  Every replacement a rule step or the search puts into
// the word carries the protection mark (top bit), so that no later step can
// match across a stretch already translated; the marks are removed before the
// word is written.
#include "translator/engine/wordtran.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "translator/engine/charclass.h"
#include "translator/engine/exceptions.h"
#include "translator/engine/joinedwords.h"
#include "translator/engine/macros.h"
#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"
#include "translator/format/outline.h"

namespace zan {
namespace {

constexpr char kMark = static_cast<char>(0x80);
// Work buffers hold a word of 40 letters; no built-in replacement is longer
// than its pattern, so a word never grows beyond that during the steps.
constexpr int kWork = 48;
constexpr int kWordMax = 40;

struct Step {
  std::string_view pattern;
  std::string_view replacement;
};

// The unmarked letters of a string as a set of 26 bits, upper case folded
// onto lower.  A step whose pattern has a letter outside the set of the word
// cannot match, and since the steps only ever replace letters by marked
// characters, the set taken once stays a superset of what is left.
constexpr uint32_t lettermask(std::string_view s) {
  uint32_t m = 0;
  for (char ch : s) {
    char c = tolowerletter(ch);
    if (islowerletter(static_cast<unsigned char>(c))) m |= 1u << (c - 'a');
  }
  return m;
}

int length(const char* s) { return static_cast<int>(std::strlen(s)); }

// The anywhere step: every occurrence of pattern, taken from left to right
// without overlap and with letters compared regardless of case, becomes the
// marked replacement.  The result is cut at kWork - 1 characters should a
// caller's replacement be longer than its pattern.
void replace_anywhere(char* word, std::string_view pat, std::string_view rep) {
  const int plen = static_cast<int>(pat.size());
  if (plen == 0) return;
  const int n = length(word);
  auto find = [&](int from) {
    for (int i = from; i + plen <= n; ++i) {
      int k = 0;
      while (k < plen && tolowerletter(word[i + k]) == tolowerletter(pat[k])) ++k;
      if (k == plen) return i;
    }
    return -1;
  };
  int i = find(0);
  if (i < 0) return;
  char out[kWork];
  int o = 0;
  int pos = 0;
  auto put = [&](char c) {
    if (o < kWork - 1) out[o++] = c;
  };
  while (i >= 0) {
    for (int k = pos; k < i; ++k) put(word[k]);
    for (char r : rep) put(static_cast<char>(r | kMark));
    pos = i + plen;
    i = find(pos);
  }
  for (int k = pos; k < n; ++k) put(word[k]);
  std::memcpy(word, out, static_cast<size_t>(o));
  word[o] = 0;
}

// The same, skipped at once when the word lacks one of the pattern's letters.
void anywhere(char* word, uint32_t mask, std::string_view pat, std::string_view rep) {
  if ((lettermask(pat) & ~mask) != 0) return;
  replace_anywhere(word, pat, rep);
}

// The prefix step: a word that begins with pattern (exactly) gets the marked
// replacement in its place.
void prefix(char* word, std::string_view pat, std::string_view rep) {
  const int plen = static_cast<int>(pat.size());
  if (plen == 0 || word[0] != pat[0]) return;
  if (std::strncmp(word, pat.data(), static_cast<size_t>(plen)) != 0) return;
  const int rlen = static_cast<int>(rep.size());
  const int n = length(word);
  if (rlen <= plen) {
    for (int k = 0; k < rlen; ++k) word[k] = static_cast<char>(rep[k] | kMark);
    std::memmove(word + rlen, word + plen, static_cast<size_t>(n - plen + 1));
    return;
  }
  char out[kWork];
  int o = 0;
  for (char r : rep)
    if (o < kWork - 1) out[o++] = static_cast<char>(r | kMark);
  for (int k = plen; k < n && o < kWork - 1; ++k) out[o++] = word[k];
  std::memcpy(word, out, static_cast<size_t>(o));
  word[o] = 0;
}

// The rule step lists, in their order.
constexpr Step kNotStart3[] = {{"ong", ";g"}, {"ful", ";l"}, {"ity", ";y"}};
constexpr Step kNotStart4[] = {
    {"ance", ".e"}, {"ence", ";e"}, {"ally", ",y"}, {"less", ".s"}, {"ment", ";t"},
    {"ness", ";s"}, {"ound", ".d"}, {"ount", ".t"}, {"sion", ".n"}, {"ation", ",n"},
    {"tion", ";n"},
};
constexpr Step kDoubles[] = {{"bb", "2"}, {"cc", "3"}, {"dd", "4"}, {"ff", "6"}, {"gg", "7"}};
constexpr Step kPrefixSteps[] = {
    {"bee", "bee"},       {"bede", "2de"}, {"begin", "2g9"},     {"beh", "2h"},
    {"betr", "2tr"},      {"fever", "fev}"}, {"together", "tgr"}, {"bestr", "2/r"},
    {"bedevil", "2devil"}, {"befriend", "2fr"},
};

// ---- The contraction search over cnt -----------------------------------

// For each first letter, the cnt entries that begin with it, longest first
// and in table order within one length.  At one position the first entry of
// its list that matches is the one the full search (longest length, then
// leftmost position, then table order) would take there, and a position is
// compared only with entries that can match at it.
struct CntIndex {
  const Contraction* refs[kGroups * kGroupSlots] = {};
  int begin[27] = {};
  int maxlen = 0;
  constexpr CntIndex() {
    int counts[26] = {};
    for (int g = 0; g < kGroups; ++g)
      for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) {
        ++counts[cnt[g][s].pattern[0] - 'a'];
        if (g + kMinPattern > maxlen) maxlen = g + kMinPattern;
      }
    for (int c = 0; c < 26; ++c) begin[c + 1] = begin[c] + counts[c];
    int fill[26] = {};
    for (int g = kGroups - 1; g >= 0; --g)
      for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) {
        int c = cnt[g][s].pattern[0] - 'a';
        refs[begin[c] + fill[c]++] = &cnt[g][s];
      }
  }
};
constexpr CntIndex kCntIndex;

// The lengths that some except pattern has, as bits, to pass over most
// pieces without comparing.
constexpr uint64_t except_lengths() {
  uint64_t m = 0;
  for (int i = 0; !except[i].pattern.empty(); ++i)
    if (except[i].pattern.size() < 64) m |= uint64_t{1} << except[i].pattern.size();
  return m;
}
constexpr uint64_t kExceptLengths = except_lengths();

const Contraction* find_except(const char* p, int n) {
  if (n >= 64 || ((kExceptLengths >> n) & 1) == 0) return nullptr;
  for (int i = 0; !except[i].pattern.empty(); ++i) {
    const std::string_view pat = except[i].pattern;
    if (static_cast<int>(pat.size()) == n && pat[0] == p[0] &&
        std::memcmp(pat.data(), p, static_cast<size_t>(n)) == 0)
      return &except[i];
  }
  return nullptr;
}

// Appends the search result of the piece p[0..n) to out (o characters so far,
// at most cap); returns the new count.
int search(const char* p, int n, char* out, int o, int cap, int lvl) {
  auto put = [&](char c) {
    if (o < cap) out[o++] = c;
  };
  if (n < 2 || lvl >= kWork - 1) {
    for (int k = 0; k < n; ++k) put(p[k]);
    return o;
  }
  if (const Contraction* e = find_except(p, n)) {
    for (char c : e->replacement) put(c);
    return o;
  }
  const Contraction* best = nullptr;
  int bestpos = 0;
  int bestlen = 1;
  for (int i = 0; i + 2 <= n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (!islowerletter(c)) continue;
    const int ci = c - 'a';
    for (int r = kCntIndex.begin[ci]; r < kCntIndex.begin[ci + 1]; ++r) {
      const Contraction* e = kCntIndex.refs[r];
      const int len = static_cast<int>(e->pattern.size());
      if (len <= bestlen) break;
      if (i + len > n) continue;
      if (std::memcmp(e->pattern.data(), p + i, static_cast<size_t>(len)) == 0) {
        best = e;
        bestpos = i;
        bestlen = len;
        break;
      }
    }
    if (bestlen >= kCntIndex.maxlen || bestlen >= n - i - 1) break;
  }
  if (best == nullptr) {
    for (int k = 0; k < n; ++k) put(p[k]);
    return o;
  }
  o = search(p, bestpos, out, o, cap, lvl + 1);
  for (char c : best->replacement) put(static_cast<char>(c | kMark));
  return search(p + bestpos + bestlen, n - bestpos - bestlen, out, o, cap, lvl + 1);
}

// ---- Whole words ---------------------------------------------------------

const Contraction* find_word(const char* w, int n) {
  if (n < kMinPattern || n > kMaxPattern) return nullptr;
  const Contraction* group = words[n - kMinPattern];
  for (int s = 0; s < kGroupSlots && !group[s].pattern.empty(); ++s) {
    if (group[s].pattern[0] == w[0] && std::memcmp(group[s].pattern.data(), w, static_cast<size_t>(n)) == 0)
      return &group[s];
  }
  return nullptr;
}

// The Grade 2 rule steps on a lowered word of at most 40 letters (step 13).
void contract(char* word) {
  const uint32_t mask = lettermask(word);
  if (word[0] != 0) anywhere(word + 1, mask, "ble", "#");
  anywhere(word, mask, "off", "(f");
  bowcnthandler(word);
  notstarthandler(word);
  midwordhandler(word);
  for (const Step& s : kPrefixSteps) prefix(word, s.pattern, s.replacement);
  char dest[kWordMax + 1];
  wordtran(word, dest, 0);
  std::memcpy(word, dest, sizeof dest);
  prefix(word, "re", "re");
  prefix(word, "pre", "pre");
  // "ea" only between two other letters: the first is skipped, the last
  // protected.
  const int n = length(word);
  if (n > 0) {
    word[n - 1] = static_cast<char>(word[n - 1] | kMark);
    replace_anywhere(word + 1, "ea", "1");
  }
  clearhighbits(word);
  if (length(word) >= 4) do_be_handler(word);
}

}  // namespace

int substitute(char* word, const char* string, const char* contract) {
  replace_anywhere(word, string, contract);
  return 0;
}

void startwordreplace(char* word, const char* str1, const char* str2) { prefix(word, str1, str2); }

void bowcnthandler(char* word) {
  if (length(word) < 4) return;
  prefix(word, "com", "-");
  prefix(word, "con", "3");
  prefix(word, "dis", "4");
  if (length(word) < 6) return;
  prefix(word, "better", "bett}");
  prefix(word, "friend", "fr");
  if (length(word) < 7) return;
  prefix(word, "mistake", "mistake");
  if (length(word) < 9) return;
  prefix(word, "immediate", "imm");
  prefix(word, "question", "\"q");
  if (length(word) >= 10) prefix(word, "unquestion", "un\"q");
}

void notstarthandler(char* word) {
  if (length(word) < 4) return;
  const uint32_t mask = lettermask(word + 1);
  for (const Step& s : kNotStart3) anywhere(word + 1, mask, s.pattern, s.replacement);
  if (length(word) < 5) return;
  for (const Step& s : kNotStart4) anywhere(word + 1, mask, s.pattern, s.replacement);
}

void midwordhandler(char* word) {
  const int n = length(word);
  if (n < 4) return;
  const char last = word[n - 1];
  word[n - 1] = 0;
  const uint32_t mask = lettermask(word + 1);
  for (const Step& s : kDoubles) anywhere(word + 1, mask, s.pattern, s.replacement);
  const int m = length(word);
  word[m] = last;
  word[m + 1] = 0;
}

void do_be_handler(char* word) {
  if (length(word) < 4) return;
  if (word[0] != 'b' || word[1] != 'e' || !isletter(static_cast<unsigned char>(word[2]))) return;
  if (std::strchr("aeiouy", word[3]) == nullptr) return;
  prefix(word, "be", "2");
  clearhighbits(word);
}

void wordtran(const char* word, char* dest, int16_t lvl) {
  int n = length(word);
  if (n > kWordMax) n = kWordMax;
  int o = search(word, n, dest, 0, kWordMax, lvl < 0 ? 0 : lvl);
  dest[o] = 0;
}

void sethighbits(char* string) {
  for (char* p = string; *p; ++p) *p = static_cast<char>(*p | kMark);
}

void clearhighbits(char* string) {
  for (char* p = string; *p; ++p) *p = static_cast<char>(*p & 0x7f);
}

void translateword(Zan& z) {
  char word[kWordMax + 1];
  getword(z, word);
  ScanFlags& f = z.eng.scan;
  if (z.set.macros && macrohandler(z, word)) {
    f.lettersign = 0;
    return;
  }
  const int n = length(word);
  if (n == 1) {
    if (f.apost == 1) {
      // The t of don't, the s of it's: the letter as written.
      outchr(z, static_cast<unsigned char>(word[0]));
      f.lettersign = 0;
      return;
    }
    const char low = tolowerletter(word[0]);
    if (low == 'a' || low == 'i') {
      outcapital(z, word);
      outchr(z, static_cast<unsigned char>(word[0]));
      f.lettersign = 0;
      return;
    }
    if (!f.lettersign) outchr(z, ';');
  }
  f.lettersign = 0;
  outcapital(z, word);
  for (int k = 0; k < n; ++k) word[k] = tolowerletter(word[k]);
  if (z.set.grade1) {
    outword(z, word);
    return;
  }
  if (specialwordhandler(z, word)) return;
  if (const char* r = xptlookup(z, word, n)) {
    outword(z, r);
    return;
  }
  if (const Contraction* w = find_word(word, n)) {
    outword(z, w->replacement.data());
    return;
  }
  contract(word);
  outword(z, word);
}

}  // namespace zan
