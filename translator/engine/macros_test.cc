// Translator macros: each value, the conditions under which a word is a
// macro, and the pieces that get their own emphasis indicator.
#include "translator/engine/macros.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "translator/engine/scanner.h"
#include "translator/engine/test_braille.h"
#include "translator/run/test_run.h"

namespace zan {
namespace {

struct MacroRun : TestRun {
  MacroRun() {
    z.set.macros = 1;
    clock.now = {9, 5, 5, 3, 2024};
    z.run.real_linecount = 12;
    z.lay.pg.pp_num = 3;
    z.run.fsize = 2048;
    std::strcpy(z.run.input_file, "in.txt");
    std::strcpy(z.run.output_file, "OUT.BRL");
  }
};

TEST(Macros, Values) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"crnttm", "#ji3je"},
      {"crntdtc", ",mar #e1 #bjbd"},
      {"crntdtn", "#jc/je/bjbd"},
      {"srclnn", "#ab"},
      {"zanvrsn", "1.00"},
      {"zaninfile", "in.txt"},
      {"zanoutfile", "OUT.BRL"},
      {"prntpgnum", "#c"},
      {"zaninfsize", "#bjdh"},
      {"CRNTTM Crnttm", "#ji3je #ji3je"},
      {"crntTm", "crnt,tm"},
      {"crnttm.", "#ji3je4"},
      {"(srclnn)", "7#ab7"},
      {"xcrnttm", "xcrnttm"},
  };
  for (const auto& [in, out] : cases) {
    MacroRun t;
    EXPECT_EQ(braille(t, in), out) << "input: " << in;
  }
}

TEST(Macros, MidnightAndDecember) {
  MacroRun t;
  t.clock.now = {0, 0, 31, 12, 1999};
  EXPECT_EQ(braille(t, "crnttm crntdtc crntdtn"), "#jj3jj ,dec #ca1 #aiii #ab/ca/aiii");
}

TEST(Macros, OnlyWhenOnAndOutsideQuotations) {
  MacroRun t;
  t.z.set.macros = 0;
  EXPECT_EQ(braille(t, "crnttm"), "crnttm");
  t.z.set.macros = 1;
  EXPECT_EQ(braille(t, "\"crnttm\" crnttm"), "8crnttm0 #ji3je");
}

TEST(Macros, EachPieceGetsItsOwnIndicator) {
  MacroRun t;
  t.z.eng.italix = 1;
  EXPECT_EQ(braille(t, "crnttm"), ".#ji3.je");
}

TEST(Macros, MacroClearsTheLetterSignOfTheNumber) {
  MacroRun t;
  EXPECT_EQ(braille(t, "5srclnn b"), "#e;#ab ;b");
}

}  // namespace
}  // namespace zan
