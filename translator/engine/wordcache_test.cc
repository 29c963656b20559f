// The word cache: a word met again, or translated after its entry was
// pushed out, comes out exactly as it did the first time, and nothing that
// depends on the word's place in the text is remembered with it.  Also the
// word reader's block scan, on which the cache's key relies, and the short
// way through the scanner for the usual stretches between two words.
#include "translator/engine/wordcache.h"

#include <gtest/gtest.h>
#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "translator/engine/brailleline.h"
#include "translator/engine/exceptions.h"
#include "translator/engine/scanner.h"
#include "translator/engine/test_braille.h"

namespace zan {
namespace {

void load(TestEngine& t, const std::string& contents) {
  t.fs.files["/prog/zan.xpt"] = contents;
  std::string err;
  dosio::TextReader fp(t.fs.open_read("/prog/zan.xpt", &err));
  getxptwords(t.e, fp);
}

// Distinct words of letters only, many more than the cache holds, so that
// every set has had its entries pushed out.
void flood(TestEngine& t, int words) {
  std::string line;
  for (int i = 0; i < words; ++i) {
    std::string w = "zq";
    for (int v = i; v > 0; v /= 26) w.push_back(static_cast<char>('a' + v % 26));
    line += w + ' ';
    if (line.size() > 4000) {
      braille(t, line);
      line.clear();
    }
  }
  braille(t, line);
}

// Words whose braille depends on the word alone, next to the same words in
// places where capitals, the letter sign, apostrophes, joined words or the
// typeform signs change what is written around them.
const std::vector<std::string> kTricky = {
    "mother Mother MOTHER mother",
    "the to the of the and the for a with a into the by the",
    "to his were to be by 5 people by, the",
    "a A i I b B x it's don't o'clock",
    "5th and b 5b mother5 3rd",
    "McDonald ABc USA usa Usa",
    "together unquestionable chemotherapy thermotherapy immediately",
    "reader beach idea peas each friendly disable betterment behave",
    "rubber ebb eggs offer table nation really contest discover",
    "honorificabilitudinitatibus Honorificabilitudinitatibus",  // 27 letters, never kept
    std::string(41, 'q') + " " + std::string(40, 'w') + std::string(3, 'W'),
    "mother motherMother theLORD themother the",
    "unquestionables unquestionablesx unquestionable unquestionablex",  // 15 to 17 letters
    "abcdefghijklmno abcdefghijklmnop abcdefghijklmn ab",
};

TEST(WordCache, RepeatedAndEvictedWordsComeOutAsTheFirstTime) {
  TestEngine fresh;  // every line in a run of its own: nothing remembered
  TestEngine warm;   // one run: the second time round, words come from the cache
  TestEngine evicted;
  fresh.e.opt.cmds = warm.e.opt.cmds = evicted.e.opt.cmds = 1;
  for (const std::string& line : kTricky) {
    TestEngine once;
    once.e.opt.cmds = 1;
    const std::string first = braille(once, line);
    ASSERT_FALSE(first.empty()) << line;
    EXPECT_EQ(braille(warm, line), first) << line;
    EXPECT_EQ(braille(warm, line), first) << "again: " << line;
    braille(evicted, line);
    flood(evicted, 40000);
    EXPECT_EQ(braille(evicted, line), first) << "after eviction: " << line;
  }
}

TEST(WordCache, KnownResultsHoldOnEveryOccurrence) {
  // A few results fixed by the braille code, each met three times in one
  // run: once translated, then twice from the cache.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"mother", "\"m"},
      {"Mother", ",\"m"},
      {"MOTHER", ",,\"m"},
      {"together", "tgr"},
      {"chemotherapy", "*emo!rapy"},
      {"thermotherapy", "!rmo!rapy"},
      {"beach", "b1*"},
      {"being", "be+"},
      {"immediately", "immly"},
  };
  TestEngine t;
  for (int round = 0; round < 3; ++round)
    for (const auto& [in, out] : cases) EXPECT_EQ(braille(t, in), out) << in << " round " << round;
}

TEST(WordCache, ANewExceptionsFileIsObeyedForWordsAlreadyMet) {
  TestEngine t;
  EXPECT_EQ(braille(t, "mother the lord"), "\"m ! \"l");
  load(t, "mother=mother\nlord=" + std::string(39, 'l') + "\n");
  // The second replacement (a line of exactly 44 characters) is too long to
  // be kept; it is written all the same.
  EXPECT_EQ(braille(t, "mother the lord"), "mother ! " + std::string(39, 'l'));
  EXPECT_EQ(braille(t, "Mother lord"), ",mother " + std::string(39, 'l'));
  load(t, "");
  EXPECT_EQ(braille(t, "mother the lord"), "\"m ! \"l");
}

// A letter and a number, as a word or a replacement.
std::string named(char c, int i) {
  std::string s(1, c);
  s += std::to_string(i);
  return s;
}

WordKey key_of(const std::string& w) {
  char padded[WordCache::kKeyMax + 8] = {};
  std::memcpy(padded, w.data(), w.size() < sizeof padded ? w.size() : sizeof padded);
  WordKey k{};
  EXPECT_TRUE(WordCache::makekey(padded, static_cast<int>(w.size()), k)) << w;
  return k;
}

// What the cache gives for a key: its braille, checked against the length
// it reports and against the zero bytes it promises after a short one;
// "(none)" when the word is not kept.
std::string lookup(WordCache& c, const WordKey& k) {
  int len = -1;
  const char* b = c.find(k, len);
  if (b == nullptr) return "(none)";
  EXPECT_EQ(std::strlen(b), static_cast<size_t>(len));
  for (int i = len; i < WordCache::kPadded; ++i)
    EXPECT_EQ(b[i], 0) << "byte " << i << " after " << b;
  return std::string(b, static_cast<size_t>(len));
}

TEST(WordCache, TableKeepsWhatFitsAndNeverAnswersWrongly) {
  WordCache c;
  auto key = key_of;
  {
    char padded[64] = {};
    WordKey k{};
    EXPECT_FALSE(WordCache::makekey(padded, 0, k));
    std::memset(padded, 'a', WordCache::kKeyMax + 1);
    EXPECT_FALSE(WordCache::makekey(padded, WordCache::kKeyMax + 1, k));
  }
  EXPECT_EQ(lookup(c, key("mother")), "(none)");  // nothing before the first store
  c.store(key("mother"), "\"m", 2);
  EXPECT_EQ(lookup(c, key("mother")), "\"m");
  EXPECT_EQ(lookup(c, key("mothe")), "(none)");
  EXPECT_EQ(lookup(c, key("motherr")), "(none)");
  c.store(key("long"), std::string(WordCache::kValMax + 1, 'x').c_str(), WordCache::kValMax + 1);
  EXPECT_EQ(lookup(c, key("long")), "(none)");
  c.store(key("longest"), std::string(WordCache::kValMax, 'y').c_str(), WordCache::kValMax);
  EXPECT_EQ(lookup(c, key("longest")), std::string(WordCache::kValMax, 'y'));
  // The joined-word mark comes back with the word, and takes nothing from
  // its length.
  c.store(key("with"), std::string(WordCache::kValMax, ')').c_str(), WordCache::kValMax, true);
  for (const char* w : {"with", "longest"}) {
    int len = -1;
    bool joins = false;
    ASSERT_NE(c.find(key(w), len, joins), nullptr) << w;
    EXPECT_EQ(len, WordCache::kValMax) << w;
    EXPECT_EQ(joins, std::string(w) == "with") << w;
  }

  // Far more words than entries: each lookup gives the word's own braille or
  // nothing, the word stored last is always there, and some are pushed out.
  const int kWords = WordCache::kSets * WordCache::kWays * 4;
  int kept = 0;
  for (int i = 0; i < kWords; ++i) {
    const std::string w = named('w', i);
    c.store(key(w), named('b', i).c_str(), static_cast<int>(w.size()));
    ASSERT_EQ(lookup(c, key(w)), named('b', i));
  }
  for (int i = 0; i < kWords; ++i) {
    const std::string w = named('w', i);
    const std::string b = lookup(c, key(w));
    if (b != "(none)") {
      EXPECT_EQ(b, named('b', i));
      ++kept;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_LE(kept, WordCache::kSets * WordCache::kWays);

  c.clear();
  EXPECT_EQ(lookup(c, key("mother")), "(none)");
  EXPECT_EQ(lookup(c, key(named('w', kWords - 1))), "(none)");
}

// Short words with short braille go to entries of 32 bytes, the rest to
// entries of 64: each word is found in its own, with its joined-word mark
// and the zero bytes after its braille, next to words that differ from it
// only beyond the fifteenth letter or in the length of their braille.  The
// known-word loop's probe sees the short entries alone, sixteen bytes
// readable at the braille.
TEST(WordCache, ShortAndLongEntriesEachKeepTheirWords) {
  struct Case {
    std::string word;
    int cells;
    bool joins;
    bool inshort;  // what the probe finds
  } cases[] = {
      {"ab", 1, false, true},
      {"a", 1, true, true},
      {std::string(15, 'o'), 15, false, true},
      {std::string(14, 'o') + "p", 15, true, true},
      {std::string(15, 'o') + "p", 1, false, false},  // 16 letters: the fifteen above, and more
      {std::string(15, 'o') + "q", 2, true, false},
      {std::string(WordCache::kKeyMax, 'z'), WordCache::kValMax, true, false},
      {"mother", 16, false, false},  // braille too long for a short entry
      {"father", 16, true, false},
      {"brother", 0, false, false},  // no cells: a short entry's length byte is never zero
  };
  auto brailleof = [](const Case& c) {
    std::string b;
    for (int i = 0; i < c.cells; ++i) b.push_back(static_cast<char>('A' + (i + c.word.size()) % 26));
    return b;
  };
  for (const bool prefault : {false, true}) {
    WordCache cache;
    if (prefault) cache.expect(WordCache::kPrefaultFrom);
    for (const Case& c : cases)
      cache.store(key_of(c.word), brailleof(c).c_str(), c.cells, c.joins);
    for (int round = 0; round < 2; ++round) {
      for (const Case& c : cases) {
        EXPECT_EQ(lookup(cache, key_of(c.word)), brailleof(c)) << c.word;
        int len = -1;
        bool joins = !c.joins;
        ASSERT_NE(cache.find(key_of(c.word), len, joins), nullptr) << c.word;
        EXPECT_EQ(joins, c.joins) << c.word;
#if defined(__SSE2__)
        if (c.word.size() > 15) continue;
        alignas(16) char key[16] = {};
        std::memcpy(key, c.word.data(), c.word.size());
        const WordCache::Probe probe = cache.probe();
        ASSERT_TRUE(probe.own());
        const WordCache::Found f =
            probe.findown(_mm_load_si128(reinterpret_cast<const __m128i*>(key)));
        ASSERT_EQ(static_cast<bool>(f), c.inshort) << c.word;
        if (!f) continue;
        EXPECT_EQ(f.len(), c.cells) << c.word;
        EXPECT_EQ(f.joins(), c.joins) << c.word;
        EXPECT_EQ(f.lenbyte() < 16, !c.joins) << c.word;
        EXPECT_EQ(std::string(f.braille(), static_cast<size_t>(f.len())), brailleof(c)) << c.word;
        for (int i = f.len(); i < 16; ++i) EXPECT_EQ(f.braille()[i], 0) << c.word << " " << i;
#endif
      }
    }
    // Words of the same letters as far as the fifteenth are not taken for
    // one another, nor words one letter shorter.
    for (const char* w : {"oooooooooooooo", "ooooooooooooooo" "pp", "moth", "b"})
      EXPECT_EQ(lookup(cache, key_of(w)), "(none)") << w;
    cache.clear();
    for (const Case& c : cases) EXPECT_EQ(lookup(cache, key_of(c.word)), "(none)") << c.word;
  }
}

// A word written from the cache comes out as the first time whichever
// entry keeps it: its braille cut short, of fifteen cells, of sixteen (too
// long for the known-word loop, which leaves it to the general rules) and
// of 38; a word of sixteen letters; capitalised or not, joining or not.
TEST(WordCache, WordsOfEveryEntryComeOutAsTheFirstTime) {
  const std::string lines[] = {
      "mother Mother MOTHER mother, the mother.",
      "with a with the and the for the of the with",
      "unquestionables Unquestionables unquestionables",
      "abcdefghijklmnop Abcdefghijklmnop abcdefghijklmno",
  };
  for (const int cells : {1, 15, 16, 38}) {
    const std::string xpt = "mother=" + std::string(static_cast<size_t>(cells), 'm') +
                            "\nwith=" + std::string(static_cast<size_t>(cells), 'w') +
                            "\nunquestionables=u" + std::string(static_cast<size_t>(cells), 's') +
                            "\n";
    for (const std::string& line : lines) {
      TestEngine once;
      load(once, xpt);
      const std::string first = braille(once, line);
      TestEngine warm;
      load(warm, xpt);
      for (int round = 0; round < 3; ++round)
        EXPECT_EQ(braille(warm, line), first) << cells << " cells, round " << round << ": " << line;
    }
  }
}

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
// The pages this thread has taken from the system so far.
long pagestaken() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_minflt;
}

// Told of a long text, the cache takes the pages of its short entries when
// it takes the table, and words stored all over it then take none; told
// of a short one, it leaves them to be taken as words land in them.
TEST(WordCache, ALongTextHasTheTablesPagesTakenAtOnce) {
  {
    // A system that does not know the advice keeps the pages as they come.
    void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    const bool known = madvise(p, 4096, MADV_POPULATE_WRITE) == 0;
    munmap(p, 4096);
    if (!known) GTEST_SKIP() << "no MADV_POPULATE_WRITE here";
  }
  const int words = WordCache::kSets * WordCache::kWays;
  std::vector<WordKey> keys;
  for (int i = 0; i < words; ++i) keys.push_back(key_of(named('p', i)));
  for (const int64_t size : {WordCache::kPrefaultFrom - 1, WordCache::kPrefaultFrom}) {
    WordCache c;
    c.expect(size);
    c.store(key_of("first"), "f", 1);
    const long before = pagestaken();
    int found = 0;
    for (int i = 0; i < words; ++i) {
      int len = 0;
      if (c.find(keys[static_cast<size_t>(i)], len) != nullptr) ++found;
      c.store(keys[static_cast<size_t>(i)], "p", 1);
    }
    const long taken = pagestaken() - before;
    EXPECT_EQ(found, 0);
    if (size < WordCache::kPrefaultFrom)
      EXPECT_GT(taken, 64) << "a short text";
    else
      EXPECT_LT(taken, 8) << "a long text";
  }
}
#endif

// Caches sharing one table (the helpers that translate ahead, and the run
// while they work): a word one stores the others find, with its braille,
// its length and its joined-word mark, the padding after it included;
// words pushed out are gone for all; a cache that takes a table of its own
// again no longer sees the shared one, and the table outlives no owner.
TEST(WordCache, CachesSharingATableSeeOneAnothersWords) {
  WordCache owner;
  owner.resize(4);  // 16 sets: words soon share sets and push one another out
  ASSERT_TRUE(owner.makeshareable());
  WordCache a;
  WordCache b;
  a.share(owner);
  b.share(owner);
  EXPECT_EQ(a.sets(), 16);
  EXPECT_EQ(lookup(b, key_of("mother")), "(none)");
  a.store(key_of("mother"), "\"m", 2);
  b.store(key_of("with"), ")", 1, true);
  EXPECT_EQ(lookup(b, key_of("mother")), "\"m");
  int len = -1;
  bool joins = false;
  ASSERT_NE(a.find(key_of("with"), len, joins), nullptr);
  EXPECT_EQ(len, 1);
  EXPECT_TRUE(joins);
  EXPECT_EQ(lookup(a, key_of("mothe")), "(none)");

  // Many more words than the table holds: every answer is the word's own
  // braille or nothing, whichever cache stored it and whichever asks.
  int kept = 0;
  for (int i = 0; i < 16 * WordCache::kWays * 8; ++i) {
    const std::string w = named('w', i);
    (i % 2 ? a : b).store(key_of(w), named('b', i).c_str(), static_cast<int>(w.size()));
    ASSERT_EQ(lookup(i % 2 ? b : a, key_of(w)), named('b', i)) << w;
  }
  for (int i = 0; i < 16 * WordCache::kWays * 8; ++i) {
    const std::string got = lookup(a, key_of(named('w', i)));
    EXPECT_EQ(got, lookup(b, key_of(named('w', i))));
    if (got != "(none)") {
      EXPECT_EQ(got, named('b', i));
      ++kept;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_LE(kept, 16 * WordCache::kWays);

  // The longest braille a shared entry keeps, found whole with the zero
  // bytes after it; one cell more is not kept there, while a table of its
  // own keeps it.
  for (int cells :
       {WordCache::kSharedValMax - 1, WordCache::kSharedValMax, WordCache::kSharedValMax + 1}) {
    const std::string braille(static_cast<size_t>(cells), 'x');
    const std::string w = named('l', cells);
    WordCache own;
    own.store(key_of(w), braille.c_str(), cells, true);
    a.store(key_of(w), braille.c_str(), cells, true);
    EXPECT_EQ(lookup(own, key_of(w)), braille);
    len = -1;
    joins = false;
    const char* got = b.find(key_of(w), len, joins);
    if (cells > WordCache::kSharedValMax) {
      EXPECT_EQ(got, nullptr) << cells;
      continue;
    }
    ASSERT_NE(got, nullptr) << cells;
    EXPECT_EQ(std::string(got, static_cast<size_t>(len)), braille);
    EXPECT_TRUE(joins);
    EXPECT_EQ(got[len], 0) << cells;  // after the padded bytes too
    for (int i = len; i < WordCache::kPadded; ++i) EXPECT_EQ(got[i], 0) << cells << " " << i;
    EXPECT_EQ(lookup(a, key_of(w)), braille);
  }

  // Back to a table of its own: empty, and its stores are its own.
  const std::string last = named('w', 16 * WordCache::kWays * 8 - 1);
  a.resize(WordCache::kSetBits);
  EXPECT_EQ(lookup(a, key_of(last)), "(none)");
  a.store(key_of("alone"), "al", 2);
  // (Zero bytes after it, though a longer braille was found last.)
  EXPECT_EQ(lookup(a, key_of("alone")), "al");
  EXPECT_EQ(lookup(b, key_of("alone")), "(none)");
  EXPECT_EQ(lookup(b, key_of(last)), named('b', 16 * WordCache::kWays * 8 - 1));
}

TEST(WordCache, TheEntryUsedLastStaysWhenItsSetIsFull) {
  // Two caches see the same stores; in one the word "a" is looked up
  // between every two stores.  Used last each time, it is never the one to
  // go, while in the other cache the words that share its set push it out.
  WordCache touched;
  WordCache untouched;
  touched.store(key_of("a"), "A", 1);
  untouched.store(key_of("a"), "A", 1);
  for (int i = 0; i < WordCache::kSets * 16; ++i) {
    const std::string w = named('x', i);
    touched.store(key_of(w), "X", 1);
    untouched.store(key_of(w), "X", 1);
    ASSERT_EQ(lookup(touched, key_of("a")), "A") << "after " << w;
  }
  EXPECT_EQ(lookup(untouched, key_of("a")), "(none)");
}

TEST(WordCache, BrailleWrittenInOneMoveAsOutwordWritesIt) {
  // The cache's braille, zero-padded, goes into the output line with
  // outwordfixed; next to outword it must leave the same line, position
  // and flags: anywhere in the line, at its very end (where what does not
  // fit is refused), with the typeform signs and inside a joined group.
  for (int len : {1, 5, 31, 32, WordCache::kValMax}) {
    char padded[WordCache::kValMax + 1] = {};
    for (int k = 0; k < len; ++k) padded[k] = static_cast<char>('a' + k % 26);
    for (int at :
         {0, 100, BrailleLine::kSize - 40, BrailleLine::kSize - 34, BrailleLine::kSize - 33,
          BrailleLine::kSize - 32, BrailleLine::kSize - 3, BrailleLine::kSize - 1, -5}) {
      for (int signs = 0; signs < 8; ++signs) {
        TestEngine a;
        TestEngine b;
        for (TestEngine* t : {&a, &b}) {
          std::memset(t->e.out.outbuf, 'x', sizeof t->e.out.outbuf - 1);
          t->e.out.optr = static_cast<int16_t>(at);
          if (at >= 0) t->e.out.outbuf[at] = 0;
          t->e.italix = signs & 1;
          t->e.underline = (signs >> 1) & 1;
          t->e.scan.joinedword = (signs >> 2) & 1;
        }
        outword(a.eng(), padded);
        outwordfixed(b.eng(), padded, len);
        const std::string where = "len " + std::to_string(len) + " at " + std::to_string(at) +
                                  " signs " + std::to_string(signs);
        EXPECT_EQ(a.e.out.optr, b.e.out.optr) << where;
        EXPECT_EQ(a.outbuf(), b.outbuf()) << where;
        EXPECT_EQ(a.e.scan.joinedword, b.e.scan.joinedword) << where;
      }
    }
  }
}

TEST(WordReader, LetterRunsAcrossTheBlockScan) {
  // Words around sixteen and forty letters, capitals turning to small
  // letters and back, near the end of the line and of the buffer.
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  std::vector<Case> cases;
  for (int n : {1, 2, 15, 16, 17, 31, 32, 33, 39, 40, 41, 56, 80, 81}) {
    std::string w(static_cast<size_t>(n), 'k');
    std::vector<std::string> words;
    for (int at = 0; at < n; at += 40) words.push_back(w.substr(static_cast<size_t>(at), 40));
    cases.push_back({w, words});
    cases.push_back({w + ".", words});
    std::string caps(static_cast<size_t>(n), 'K');
    std::vector<std::string> capwords;
    for (int at = 0; at < n; at += 40) capwords.push_back(caps.substr(static_cast<size_t>(at), 40));
    cases.push_back({caps + " x", [&] {
                       auto v = capwords;
                       v.push_back("x");
                       return v;
                     }()});
  }
  cases.push_back({"ABCDEFGHIJKLMNOPqrstuvwxyz", {"ABCDEFGHIJKLMNOPqrstuvwxyz"}});
  cases.push_back({"ABCDEFGHIJKLMNOPQrstuvwxyzAbc", {"ABCDEFGHIJKLMNOPQrstuvwxyz", "Abc"}});
  cases.push_back({"abcdefghijklmnopQrs", {"abcdefghijklmnop", "Qrs"}});
  cases.push_back({"abcdefghijklmnoQrs", {"abcdefghijklmno", "Qrs"}});
  cases.push_back({"McDonald@x[y`z{w", {"Mc", "Donald", "x", "y", "z", "w"}});
  cases.push_back({"\x80\xc1z\xe1Z", {"z", "Z"}});
  for (const Case& c : cases) {
    TestEngine t;
    t.place(c.line);
    std::vector<std::string> got;
    while (t.e.in.iptr < t.e.in.ibuflen) {
      while (t.e.in.iptr < t.e.in.ibuflen && !((t.e.in.inbuf[t.e.in.iptr] | 0x20) >= 'a' &&
                                               (t.e.in.inbuf[t.e.in.iptr] | 0x20) <= 'z'))
        ++t.e.in.iptr;
      if (t.e.in.iptr >= t.e.in.ibuflen) break;
      char word[41];
      std::memset(word, '?', sizeof word);
      getword(t.eng(), word);
      ASSERT_NE(std::memchr(word, 0, sizeof word), nullptr);
      got.push_back(word);
    }
    EXPECT_EQ(got, c.words) << c.line;
  }
  // A word at the very end of a full buffer: the scan reads nothing past it.
  TestEngine t;
  std::string line(InputLine::kSize - 1 - 20, ' ');
  line += std::string(20, 'e');
  t.place(line);
  t.e.in.iptr = static_cast<int16_t>(InputLine::kSize - 1 - 20);
  char word[41];
  getword(t.eng(), word);
  EXPECT_EQ(std::string(word), std::string(20, 'e'));
  EXPECT_EQ(t.e.in.iptr, t.e.in.ibuflen);
}

TEST(Scanner, ShortStretchesBetweenWordsAsTheGeneralRules) {
  // One space, or one sign with or without a space after it, before a letter
  // or a digit takes a short way through the scanner; it must still obey
  // the space limit, leave the decimal point to the number rules, and set
  // or clear the apostrophe flag, on which the letter sign of a following
  // single letter depends.
  struct Case {
    std::string line;
    int16_t maxspace;
    std::string out;
  } cases[] = {
      {"x y 5", 0, ";x;y#e"},
      {"x y 5", 1, ";x ;y #e"},
      {"x  y", 1, ";x ;y"},
      {"x  y", 0, ";x;y"},
      {"x y", -1, ";x ;y"},
      {"don't x", 1, "don't ;x"},
      {"don't x", 0, "don't;x"},
      {"x, y", 0, ";x1;y"},
      {"x, y", 1, ";x1 ;y"},
      {"x,y", 1, ";x1;y"},
      {"x. 5", 0, ";x4#e"},
      {"x. 5", 1, ";x4 #e"},
      {"x.5", 1, ";x#.e"},
      {"x'y", 1, ";x'y"},
      {"x' y", 0, ";x';y"},
      {"x' y", 1, ";x' ;y"},
      {"x; y! z? w:5", 0, ";x2;y6;z8;w3#e"},
      {"x; y! z? w:5", 1, ";x2 ;y6 ;z8 ;w3#e"},
      {"x-y ^z", 0, ";x-;y^;z"},
      {"x-y ^z", 1, ";x-;y ^;z"},
  };
  for (const Case& c : cases) {
    TestEngine t;
    t.e.opt.maxspace = c.maxspace;
    EXPECT_EQ(braille(t, c.line), c.out) << c.line << " maxspace " << c.maxspace;
  }
}

// A helper's smaller table: what it held is forgotten, it keeps at most
// its own number of words, and it never answers wrongly.
TEST(WordCache, ASmallerTableHoldsFewerWords) {
  WordCache c;
  c.store(key_of("mother"), "\"m", 2);
  c.resize(4);
  EXPECT_EQ(c.sets(), 16);
  EXPECT_EQ(lookup(c, key_of("mother")), "(none)");
  for (int i = 0; i < 200; ++i) {
    const std::string b = named('b', i);
    c.store(key_of(named('w', i)), b.c_str(), static_cast<int>(b.size()));
  }
  int kept = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string b = lookup(c, key_of(named('w', i)));
    if (b == "(none)") continue;
    EXPECT_EQ(b, named('b', i));
    ++kept;
  }
  EXPECT_GT(kept, 0);
  EXPECT_LE(kept, 16 * WordCache::kWays);
}

}  // namespace
}  // namespace zan
