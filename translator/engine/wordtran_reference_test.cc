// The word translator against a plain, step-by-step model of the Grade 2
// rules: every replacement recursive and unindexed, every table searched
// from its first slot.  The translator itself indexes the contraction
// search, skips steps whose letters a word lacks and works in place; the
// two must give the same braille for any word.  The words are built from
// pieces of the tables' own patterns so that the tie-breaks (longest, then
// leftmost, then table order), the protection mark and the exceptions at
// every level of the search are all exercised.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "translator/engine/scanner.h"
#include "translator/engine/tables.h"
#include "translator/engine/test_braille.h"

namespace zan {
namespace {

constexpr char kMark = static_cast<char>(0x80);

std::string marked(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(c | kMark);
  return out;
}

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Anywhere step: the leftmost match, then the same step on both sides.
std::string substitute(const std::string& w, std::string_view p, std::string_view r) {
  if (w.size() < p.size()) return w;
  for (size_t i = 0; i + p.size() <= w.size(); ++i) {
    bool eq = true;
    for (size_t k = 0; k < p.size() && eq; ++k) eq = fold(w[i + k]) == fold(p[k]);
    if (eq)
      return substitute(w.substr(0, i), p, r) + marked(r) +
             substitute(w.substr(i + p.size()), p, r);
  }
  return w;
}

std::string notfirst(const std::string& w, std::string_view p, std::string_view r) {
  if (w.empty()) return w;
  return w.substr(0, 1) + substitute(w.substr(1), p, r);
}

std::string prefix(const std::string& w, std::string_view p, std::string_view r) {
  if (w.size() >= p.size() && w.compare(0, p.size(), p) == 0) return marked(r) + w.substr(p.size());
  return w;
}

std::string bowcnt(std::string w) {
  if (w.size() < 4) return w;
  w = prefix(w, "com", "-");
  w = prefix(w, "con", "3");
  w = prefix(w, "dis", "4");
  if (w.size() < 6) return w;
  w = prefix(w, "better", "bett}");
  w = prefix(w, "friend", "fr");
  if (w.size() < 7) return w;
  w = prefix(w, "mistake", "mistake");
  if (w.size() < 9) return w;
  w = prefix(w, "immediate", "imm");
  w = prefix(w, "question", "\"q");
  if (w.size() >= 10) w = prefix(w, "unquestion", "un\"q");
  return w;
}

std::string notstart(std::string w) {
  if (w.size() < 4) return w;
  for (auto [p, r] : {std::pair{"ong", ";g"}, {"ful", ";l"}, {"ity", ";y"}}) w = notfirst(w, p, r);
  if (w.size() < 5) return w;
  for (auto [p, r] : {std::pair{"ance", ".e"},
                      {"ence", ";e"},
                      {"ally", ",y"},
                      {"less", ".s"},
                      {"ment", ";t"},
                      {"ness", ";s"},
                      {"ound", ".d"},
                      {"ount", ".t"},
                      {"sion", ".n"},
                      {"ation", ",n"},
                      {"tion", ";n"}})
    w = notfirst(w, p, r);
  return w;
}

std::string midword(std::string w) {
  if (w.size() < 4) return w;
  const char last = w.back();
  w.pop_back();
  for (auto [p, r] : {std::pair{"bb", "2"}, {"cc", "3"}, {"dd", "4"}, {"ff", "6"}, {"gg", "7"}})
    w = notfirst(w, p, r);
  return w + last;
}

std::string wordtran(const std::string& w) {
  if (w.size() < 2) return w;
  for (int e = 0; !except[e].pattern.empty(); ++e)
    if (w == except[e].pattern) return std::string(except[e].replacement);
  const int n = static_cast<int>(w.size());
  for (int len = n < 12 ? n : 12; len >= 2; --len)
    for (int i = 0; i + len <= n; ++i)
      for (int s = 0; s < kGroupSlots && !cnt[len - 2][s].pattern.empty(); ++s)
        if (w.compare(static_cast<size_t>(i), static_cast<size_t>(len), cnt[len - 2][s].pattern) ==
            0)
          return wordtran(w.substr(0, static_cast<size_t>(i))) +
                 marked(cnt[len - 2][s].replacement) +
                 wordtran(w.substr(static_cast<size_t>(i + len)));
  return w;
}

// The braille of one lower-case word of 2 to 40 letters standing alone on
// a line (so no joined-word rule applies), with no user exceptions.
std::string model(std::string w) {
  if (w.size() <= 12) {
    const auto* group = words[w.size() - 2];
    for (int s = 0; s < kGroupSlots && !group[s].pattern.empty(); ++s)
      if (w == group[s].pattern) return std::string(group[s].replacement);
  }
  w = notfirst(w, "ble", "#");
  w = substitute(w, "off", "(f");
  w = bowcnt(w);
  w = notstart(w);
  w = midword(w);
  for (auto [p, r] : {std::pair{"bee", "bee"},
                      {"bede", "2de"},
                      {"begin", "2g9"},
                      {"beh", "2h"},
                      {"betr", "2tr"},
                      {"fever", "fev}"},
                      {"together", "tgr"},
                      {"bestr", "2/r"},
                      {"bedevil", "2devil"},
                      {"befriend", "2fr"}})
    w = prefix(w, p, r);
  w = wordtran(w);
  w = prefix(w, "re", "re");
  w = prefix(w, "pre", "pre");
  if (!w.empty()) w.back() = static_cast<char>(w.back() | kMark);
  w = notfirst(w, "ea", "1");
  for (char& c : w) c = static_cast<char>(c & 0x7f);
  if (w.size() >= 4 && w[0] == 'b' && w[1] == 'e' && fold(w[2]) >= 'a' && fold(w[2]) <= 'z' &&
      std::string_view("aeiouy").find(w[3]) != std::string_view::npos)
    w = "2" + w.substr(2);
  return w;
}

// Pieces to build words from: every pattern of the tables and rule steps,
// parts of them, and single letters.
std::vector<std::string> pieces() {
  std::vector<std::string> v;
  auto add = [&](std::string_view p) {
    v.emplace_back(p);
    if (p.size() > 2) {
      v.emplace_back(p.substr(1));
      v.emplace_back(p.substr(0, p.size() - 1));
    }
  };
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s < kGroupSlots && !cnt[g][s].pattern.empty(); ++s) add(cnt[g][s].pattern);
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s < kGroupSlots && !words[g][s].pattern.empty(); ++s) add(words[g][s].pattern);
  for (int e = 0; !except[e].pattern.empty(); ++e) add(except[e].pattern);
  for (const char* p :
       {"ble",       "off",      "com",        "con",   "dis",      "better", "friend",  "mistake",
        "immediate", "question", "unquestion", "ong",   "ful",      "ity",    "ance",    "ence",
        "ally",      "less",     "ment",       "ness",  "ound",     "ount",   "sion",    "ation",
        "tion",      "bb",       "cc",         "dd",    "ff",       "gg",     "bee",     "bede",
        "begin",     "beh",      "betr",       "fever", "together", "bestr",  "bedevil", "befriend",
        "re",        "pre",      "ea",         "be"})
    add(p);
  for (char c = 'a'; c <= 'z'; ++c) v.emplace_back(1, c);
  return v;
}

TEST(WordtranModel, AgreesWithTheStepByStepRules) {
  const std::vector<std::string> parts = pieces();
  std::mt19937 rng(20261222);  // fixed: the same words on every run
  TestEngine t;
  int compared = 0;
  int failures = 0;
  for (int round = 0; round < 30000 && failures < 20; ++round) {
    std::string w;
    const size_t want = 2 + rng() % 39;
    while (w.size() < want) w += parts[rng() % parts.size()];
    if (w.size() > 40) w.resize(40);
    const std::string expected = model(w);
    // Twice: the second time the run has met the word before.
    for (int pass = 0; pass < 2; ++pass) {
      t.place(w);
      translateline(t.eng());
      if (t.outbuf() != expected) {
        ++failures;
        ADD_FAILURE() << "word " << w << " (pass " << pass << "): engine " << t.outbuf()
                      << ", rules " << expected;
      }
    }
    ++compared;
  }
  EXPECT_EQ(failures, 0) << "of " << compared << " words";
}

// Real words through the same comparison: every pattern of the tables as a
// word of its own and with common endings.
TEST(WordtranModel, AgreesOnTablePatternsAndTheirForms) {
  TestEngine t;
  for (const std::string& p : pieces()) {
    if (p.size() < 2) continue;
    for (const char* ending : {"", "s", "ed", "er", "ing", "ness", "able", "ly"}) {
      const std::string w = p + ending;
      t.place(w);
      translateline(t.eng());
      EXPECT_EQ(t.outbuf(), model(w)) << "word " << w;
    }
  }
}

// Ordinary words, many of them common in running text, with the rule
// steps' and the tables' patterns inside them.
constexpr const char* kRealWords[] = {
    "the",         "and",         "of",        "that",         "shall",       "unto",
    "lord",        "they",        "his",       "not",          "them",        "which",
    "king",        "god",         "said",      "people",       "house",       "children",
    "son",         "hand",        "land",      "father",       "mother",      "brother",
    "behold",      "before",      "together",  "because",      "question",    "friend",
    "immediately", "reason",      "spirit",    "through",      "knowledge",   "ought",
    "nation",      "sanctify",    "offering",  "abundance",    "commandment", "disobedience",
    "righteous",   "ungodliness", "fulness",   "ability",      "accordingly", "dwelling",
    "bee",         "beheld",      "become",    "beginning",    "bedevil",     "betray",
    "better",      "fever",       "bestride",  "conceive",     "meteor",      "thermotherapy",
    "peas",        "seas",        "real",      "react",        "idea",        "each",
    "rubber",      "ebb",         "egg",       "cliff",        "add",         "accept",
    "battle",      "table",       "able",      "offer",        "mistaken",    "unquestionable",
    "preach",      "reread",      "great",     "where",        "there",       "their",
    "world",       "young",       "under",     "right",        "quick",       "many",
    "much",        "must",        "name",      "part",         "read",        "some",
    "time",        "word",        "work",      "here",         "know",        "good",
    "ever",        "anticipate",  "character", "chemotherapy", "braille",     "declare",
    "deceive",     "electron",    "mention",   "receive",      "tomorrow",    "sphere",
    "metric",      "daylight",    "heard",     "forgiveness",  "sing",        "honest",
    "ancestor",    "silence",     "really",    "endless",      "judgement",   "witness",
    "sound",       "mountain",    "mission",   "salvation",    "little",      "beatrice",
    "whosoever",   "shew",        "dead",      "beast",        "offspring",   "suddenly",
};

// Words of real text run together, cut into the pieces of at most 40
// letters the scanner would hand the word translator: every step and the
// search meet many matches per word, side by side and overlapping.
TEST(WordtranModel, AgreesOnRunTogetherText) {
  std::mt19937 rng(20261225);
  TestEngine t;
  int failures = 0;
  constexpr int kWords = sizeof kRealWords / sizeof kRealWords[0];
  for (int round = 0; round < 4000 && failures < 20; ++round) {
    std::string w;
    const size_t want = round % 2 == 0 ? 40 : 2 + rng() % 39;
    while (w.size() < want) w += kRealWords[rng() % kWords];
    w.resize(want);
    t.place(w);
    translateline(t.eng());
    if (t.outbuf() != model(w)) {
      ++failures;
      ADD_FAILURE() << "piece " << w << ": engine " << t.outbuf() << ", rules " << model(w);
    }
  }
  EXPECT_EQ(failures, 0);
}

// Words one letter away from a whole-word pattern (the last letter, the
// first, the ninth), and the except patterns as pieces of a longer word,
// which the steps after the search then see unmarked: a lookup that took a
// near word for a table word, or an except piece taken wrongly, shows here.
TEST(WordtranModel, AgreesNearTableWordsAndOnExceptPieces) {
  TestEngine t;
  auto check = [&](const std::string& w) {
    t.place(w);
    translateline(t.eng());
    EXPECT_EQ(t.outbuf(), model(w)) << "word " << w;
  };
  for (int g = 0; g < kGroups; ++g)
    for (int s = 0; s < kGroupSlots && !words[g][s].pattern.empty(); ++s) {
      const std::string p(words[g][s].pattern);
      for (size_t at : {p.size() - 1, size_t{0}, size_t{8}}) {
        if (at >= p.size()) continue;
        std::string near = p;
        near[at] = near[at] == 'z' ? 'y' : 'z';
        check(near);
      }
      check(p + "s");
    }
  for (int e = 0; !except[e].pattern.empty(); ++e) {
    const std::string p(except[e].pattern);
    for (const char* before : {"", "ch", "ing", "the"})
      for (const char* after : {"", "er", "ch", "ing"}) check(before + p + after);
  }
}

}  // namespace
}  // namespace zan
