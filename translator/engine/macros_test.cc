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

namespace zan {
namespace {

// The values of the moment as the run hands them to the engine.
struct MacroRun : TestEngine {
  MacroRun() {
    e.opt.macros = 1;
    clock.now = {9, 5, 5, 3, 2024};
    e.macro.line = 12;
    e.macro.print_page = 3;
    e.macro.fsize = 2048;
    e.macro.input_file = "in.txt";
    e.macro.output_file = "OUT.BRL";
  }
};

TEST(Macros, Values) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"crnttm", "#ji3je"},       {"crntdtc", ",mar #e1 #bjbd"},
      {"crntdtn", "#jc/je/bjbd"}, {"srclnn", "#ab"},
      {"zanvrsn", "1.00"},        {"zaninfile", "in.txt"},
      {"zanoutfile", "OUT.BRL"},  {"prntpgnum", "#c"},
      {"zaninfsize", "#bjdh"},    {"CRNTTM Crnttm", "#ji3je #ji3je"},
      {"crntTm", "crnt,tm"},      {"crnttm.", "#ji3je4"},
      {"(srclnn)", "7#ab7"},      {"xcrnttm", "xcrnttm"},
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
  t.e.opt.macros = 0;
  EXPECT_EQ(braille(t, "crnttm"), "crnttm");
  t.e.opt.macros = 1;
  EXPECT_EQ(braille(t, "\"crnttm\" crnttm"), "8crnttm0 #ji3je");
}

TEST(Macros, EachPieceGetsItsOwnIndicator) {
  MacroRun t;
  t.e.italix = 1;
  EXPECT_EQ(braille(t, "crnttm"), ".#ji3.je");
}

TEST(Macros, MacroClearsTheLetterSignOfTheNumber) {
  MacroRun t;
  EXPECT_EQ(braille(t, "5srclnn b"), "#e;#ab ;b");
}

}  // namespace
}  // namespace zan
