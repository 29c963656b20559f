// Microbenchmarks of the line translator and the word translator, for
// profiling: the King James text when bench/run has made it, else a built-in
// paragraph.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "translator/engine/scanner.h"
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

void BM_translateline(benchmark::State& state) {
  auto lines = corpus_lines();
  zan::TestRun t;
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& l : lines) {
      t.place(l);
      translateline(t.z);
      benchmark::DoNotOptimize(t.z.out.outbuf[0]);
      t.z.out.outbuf[0] = 0;
      bytes += static_cast<int64_t>(l.size());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_translateline)->Unit(benchmark::kMillisecond);

void BM_translateword(benchmark::State& state) {
  static const char* const kWords[] = {"mother", "together", "unquestionable", "chemotherapy",
                                       "beginning", "darkness", "waters", "created",
                                       "firmament", "thereof"};
  zan::TestRun t;
  int64_t words = 0;
  for (auto _ : state) {
    for (const char* w : kWords) {
      t.place(w);
      translateword(t.z);
      benchmark::DoNotOptimize(t.z.out.outbuf[0]);
      ++words;
    }
  }
  state.SetItemsProcessed(words);
}
BENCHMARK(BM_translateword);

}  // namespace
