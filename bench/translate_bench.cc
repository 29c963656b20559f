// Microbenchmarks of the line translator and the word translator, for
// profiling: the King James text when bench/run has made it, else a built-in
// paragraph.  Run them with `bench/run --micro`.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "translator/engine/scanner.h"
#include "translator/engine/wordsteps.h"
#include "translator/engine/wordtran.h"
#include "translator/run/test_run.h"

namespace {

std::vector<std::string> corpus_lines() {
  std::vector<std::string> lines;
  std::ifstream f("build/bench/kjv.txt");
  std::string line;
  while (std::getline(f, line) && lines.size() < 20000) lines.push_back(line);
  if (lines.empty()) {
    lines = {
        "In the beginning God created the heaven and the earth.",
        "And the earth was without form, and void; and darkness was upon the face of the deep.",
        "And God said, Let there be light: and there was light.",
        "Numbers such as 1,000 and 3.14 get the number sign; \"quotations\" alternate.",
    };
  }
  return lines;
}

// Puts a line into the run's input line as the run's reader leaves it,
// without clearing the whole buffer each time.
void put(zan::Zan& z, const std::string& text) {
  const std::size_t n =
      text.size() < sizeof z.eng.in.inbuf - 1 ? text.size() : sizeof z.eng.in.inbuf - 1;
  std::memcpy(z.eng.in.inbuf, text.data(), n);
  z.eng.in.inbuf[n] = 0;
  z.eng.in.ibuflen = static_cast<int16_t>(n);
  z.eng.in.iptr = 0;
  z.eng.out.optr = 0;
  z.eng.out.outbuf[0] = 0;
}

// Whole lines through the scanner and the word translator, the word cache
// warm after the first pass.
void BM_translateline(benchmark::State& state) {
  const auto lines = corpus_lines();
  zan::TestRun t;
  int64_t bytes = 0;
  int64_t words = 0;
  for (auto _ : state) {
    for (const auto& l : lines) {
      const int32_t before = t.z.eng.wordcount;
      put(t.z, l);
      translateline(t.z.eng);
      benchmark::DoNotOptimize(t.z.eng.out.outbuf[0]);
      bytes += static_cast<int64_t>(l.size());
      words += t.z.eng.wordcount - before;
    }
  }
  state.SetBytesProcessed(bytes);
  state.SetItemsProcessed(words);
}
BENCHMARK(BM_translateline)->Unit(benchmark::kMillisecond);

// One word at a time, from the words of the text: mostly words met before.
void BM_translateword(benchmark::State& state) {
  std::vector<std::string> words;
  for (const auto& l : corpus_lines()) {
    std::istringstream in(l);
    for (std::string w; in >> w;) {
      std::string letters;
      for (char c : w)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters.push_back(c);
      if (!letters.empty()) words.push_back(letters);
    }
  }
  zan::TestRun t;
  int64_t n = 0;
  for (auto _ : state) {
    for (const auto& w : words) {
      put(t.z, w);
      translateword(t.z.eng);
      benchmark::DoNotOptimize(t.z.eng.out.outbuf[0]);
      ++n;
    }
  }
  state.SetItemsProcessed(n);
}
BENCHMARK(BM_translateword)->Unit(benchmark::kMillisecond);

// The contraction search alone, which a word met for the first time goes
// through (the word cache does not stand in front of it).
void BM_wordtran(benchmark::State& state) {
  static const char* const kWords[] = {"mother",    "together", "unquestionable", "chemotherapy",
                                       "beginning", "darkness", "waters",         "created",
                                       "firmament", "thereof",  "righteousness",  "understanding"};
  char dest[48];
  int64_t n = 0;
  for (auto _ : state) {
    for (const char* w : kWords) {
      dest[zan::wordsteps::search(w, static_cast<int>(std::strlen(w)), dest,
                                  zan::wordsteps::kWordMax)] = 0;
      benchmark::DoNotOptimize(dest[0]);
      ++n;
    }
  }
  state.SetItemsProcessed(n);
}
BENCHMARK(BM_wordtran);

}  // namespace
