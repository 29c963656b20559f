// Every setting that zancfg writes reaches the translator: each one is set
// through the real zancfg (keys on standard input, as a script would give
// them), saved, and the real zan is run with the saved file as its "@"
// configuration.  The same text is translated with a file saved without the
// change, and the effect must show in the one run and not in the other.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kZancfg = ZANCFG_BINARY;
const std::string kZan = ZAN_BINARY;

std::string slurp(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const fs::path& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Output lines without their CR LF.
std::vector<std::string> lines(const std::string& out) {
  std::vector<std::string> r;
  std::size_t at = 0;
  for (std::size_t end; (end = out.find("\r\n", at)) != std::string::npos; at = end + 2)
    r.push_back(out.substr(at, end - at));
  if (at < out.size()) r.push_back(out.substr(at));
  return r;
}

std::string line(const std::string& out, std::size_t i) {
  std::vector<std::string> l = lines(out);
  return i < l.size() ? l[i] : std::string("(no line ") + std::to_string(i) + ")";
}

bool has(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

// --- zancfg keys, as a person presses them from the main menu ---

// A flag item of menu m ("g", "p", "t") switched on or off, and back to the
// main menu.
std::string flag(const std::string& m, char item, bool on) {
  return m + item + (on ? "2" : "1") + "x";
}
// A number item: Ctrl+End takes the old value away, then the new one.
std::string number(const std::string& m, char item, const std::string& value) {
  return m + item + "\x1b[1;5F" + value + "\r" + "x";
}
std::string pagebreak(char choice) { return std::string("ps") + choice + "x"; }
std::string title(const std::string& text) { return "pt" + text + "\r" + "x"; }

const std::string kPaged = flag("p", 'p', true) + number("p", 'n', "10");
const std::string kNumbered = kPaged + flag("p", 'g', true);

// Texts to translate.
std::string thirty_lines() {
  std::string s;
  for (int i = 1; i <= 30; ++i) s += "Line number " + std::to_string(i) + " of the text.\n\n";
  return s;
}
std::string long_paragraph() {
  std::string s;
  for (int i = 1; i <= 8; ++i) s += "word" + std::to_string(i) + " alpha beta gamma delta ";
  return s + "\n";
}
const std::string kSixLines = "w1\nw2\nw3\nw4\nw5\nw6\n";

struct ZanRun {
  std::string out;     // the braille file
  std::string screen;  // what zan showed (standard and error output)
  int status = -1;
};

struct Case {
  const char* name;
  std::string start;      // the file zancfg opens (the baseline always starts empty)
  std::string base_keys;  // what both files have
  std::string keys;       // the change itself
  std::string saved;      // the line the change writes
  std::string text;       // what zan translates
  std::function<bool(const ZanRun&)> took_effect;
  bool output_exists = false;  // zan finds an output file already there
};

struct ZancfgToZan : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    char tmpl[] = "/tmp/zancfg_zan.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  int shell(const std::string& cmd, std::string* captured) {
    // A session of its own: the programs find no terminal to draw on, not
    // even that of whoever runs the tests.
    FILE* p =
        popen(("cd '" + dir.string() + "' && setsid -w sh -c \"" + cmd + "\" 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) captured->append(buf, n);
    int st = pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }

  // Runs zancfg on a file holding `start` with the keys, which end by saving.
  std::string save(const std::string& start, const std::string& keys) {
    fs::remove(dir / "zan.cfg");
    if (!start.empty()) spit(dir / "zan.cfg", start);
    spit(dir / "keys", keys + "s");
    std::string said;
    EXPECT_EQ(shell("'" + kZancfg + "' zan.cfg < keys > /dev/null", &said), 0) << said;
    return slurp(dir / "zan.cfg");
  }

  ZanRun translate(const std::string& cfg, const std::string& text, bool output_exists) {
    spit(dir / "run.cfg", cfg);
    spit(dir / "in.txt", text);
    fs::remove(dir / "out.brl");
    if (output_exists) spit(dir / "out.brl", "OLD\r\n");
    ZanRun r;
    r.status = shell("env -u ZAN '" + kZan + "' in.txt out.brl @run.cfg < /dev/null", &r.screen);
    r.out = slurp(dir / "out.brl");
    return r;
  }
};

TEST_F(ZancfgToZan, EverySavedSettingTakesEffect) {
  const Case cases[] = {
      {"pagination", "", "", flag("p", 'p', true), "/p", thirty_lines(),
       [](const ZanRun& r) { return has(r.out, "\f"); }},
      {"pagelength", "", flag("p", 'p', true), number("p", 'n', "10"), "/pl=10", thirty_lines(),
       [](const ZanRun& r) { return lines(r.out.substr(0, r.out.find('\f'))).size() == 10; }},
      {"pagenumbering", "", kPaged, flag("p", 'g', true), "/np", thirty_lines(),
       [](const ZanRun& r) { return has(r.out, "#a\r\n\f"); }},
      {"pagenumber", "", kNumbered, number("p", 'f', "5"), "/fn=5", thirty_lines(),
       [](const ZanRun& r) { return has(r.out, "#e\r\n\f") && !has(r.out, "#a\r\n\f"); }},
      {"header", "", kNumbered, flag("p", 'h', true), "/tp", thirty_lines(),
       [](const ZanRun& r) { return line(r.out, 0).ends_with("#a"); }},
      {"title", "", kPaged, title("The Book"), "/title=The Book", thirty_lines(),
       // In braille, and in lower case as every configuration line is read.
       [](const ZanRun& r) { return has(r.out, " ! book\r\n\f"); }},
      {"pagewait", "", kPaged, flag("g", 'w', true), "/w", thirty_lines(),
       [](const ZanRun& r) {
         return has(r.screen, "Page wait: press a key to resume; (c=continuous): ");
       }},
      {"l_margin", "", "", number("p", 'l', "3"), "/lm=3", "the cat\n",
       [](const ZanRun& r) { return line(r.out, 0) == "   ! cat"; }},
      {"r_margin", "", "", number("p", 'r', "12"), "/rm=12", "the cat sat on the mat by the door\n",
       [](const ZanRun& r) {
         // The translator keeps one less than the number in the line.
         for (const std::string& l : lines(r.out))
           if (l.size() > 11) return false;
         return lines(r.out).size() > 2;
       }},
      {"indent", "", "", flag("p", 'i', true), "/i", long_paragraph(),
       // By zancfg's own starting indent size of 4.
       [](const ZanRun& r) { return line(r.out, 1).starts_with("    ~w#b"); }},
      {"indentsize", "", flag("p", 'i', true), number("p", 'd', "6"), "/is=6", long_paragraph(),
       [](const ZanRun& r) { return line(r.out, 1).starts_with("      ~w#b"); }},
      {"pp_length (item c)", "", pagebreak('l'), number("p", 'c', "2"), "/ppl=2", kSixLines,
       [](const ZanRun& r) {
         return line(r.out, 2) == std::string(25, '-') + "p#a" && line(r.out, 5).ends_with("p#b");
       }},
      {"pp_flag line count", "", number("p", 'e', "2"), pagebreak('l'), "/ppn=l", kSixLines,
       [](const ZanRun& r) { return line(r.out, 2) == std::string(25, '-') + "p#a"; }},
      // A form feed in the text is dropped only with both.
      {"pp_flag form feed", "", flag("t", 'f', true), pagebreak('f'), "/ppn=f", "one\ftwo\n",
       [](const ZanRun& r) { return !has(r.out, "\f") && has(r.out, "two"); }},
      {"stripff", "", pagebreak('f'), flag("t", 'f', true), "/sf", "one\ftwo\n",
       [](const ZanRun& r) { return !has(r.out, "\f") && has(r.out, "two"); }},
      {"format", "", "", flag("g", 'f', false), "/u", long_paragraph(),
       [](const ZanRun& r) { return line(r.out, 0).size() > 100; }},
      {"grade1", "", "", flag("g", '1', true), "/1", "the cat\n",
       [](const ZanRun& r) { return line(r.out, 0) == "the cat"; }},
      {"quiet", "", "", flag("g", 'q', true), "/q", "the cat\n",
       [](const ZanRun& r) { return !has(r.screen, "Zanmark Version"); }},
      // "beep" is left out: its bell is written only on a terminal, and
      // zan_screen_test hears it there.
      {"macros", "", "", flag("g", 'm', true), "/tm", "line srclnn here\n",
       [](const ZanRun& r) { return line(r.out, 0) == "l9e #a \"h"; }},
      {"cmds", "", "", flag("g", 't', true), "/te", "first line\n~t\nnever seen\n",
       [](const ZanRun& r) { return r.status == 10 && !has(r.out, "se5"); }},
      {"brackets", "", "", flag("t", 'b', false), "/nb", "a [b] c\n",
       [](const ZanRun& r) { return has(r.out, "[") && has(r.out, "]"); }},
      {"stripcnt", "", "", flag("t", 'c', true), "/sc", "a\001b c\n",
       [](const ZanRun& r) { return !has(r.out, "\001") && has(r.out, ";b"); }},
      {"stripgraphics", "", "", flag("t", 'g', true), "/sg", "caf\xe9 x\n",
       [](const ZanRun& r) { return !has(r.out, "\xe9") && has(r.out, "caf"); }},
      {"t_columns", "", number("t", 'z', "8"), flag("t", 's', true), "/tc", "ab\tx\n",
       [](const ZanRun& r) { return line(r.out, 0) == "ab      ;x"; }},
      {"tabstops", "", flag("t", 's', true), number("t", 'z', "8"), "/tsz=8", "ab\tx\n",
       [](const ZanRun& r) { return line(r.out, 0) == "ab      ;x"; }},
      {"tabsize", "", "", number("t", 't', "5"), "/ts=5", "\tx\n",
       [](const ZanRun& r) { return line(r.out, 0) == "     ;x"; }},
      // Settings without a menu item, carried from the file to the file.
      {"maxspace", "/MS=3\r\n", "", "", "/ms=3", "cat    dog\n",
       [](const ZanRun& r) { return line(r.out, 0) == "cat   dog"; }},
      {"maxblank", "/mb=4\n", "", "", "/mb=4", "a\n\n\n\n\n\nb\n",
       [](const ZanRun& r) { return line(r.out, 5) == ";b"; }},
      {"repeat_value", "/rpt=8\r\n", "", "", "/rpt=8", "wait.......... now\n",
       [](const ZanRun& r) { return line(r.out, 0) == "wait44444444 n{"; }},
      {"nostrip", "/ns\r\n", "", "", "/ns", "   indented words\n",
       [](const ZanRun& r) { return line(r.out, 0).starts_with(" 9d5t$"); }},
      // Without "/o" or "/a" zan asks about the file there, and with no
      // keyboard that question is cancelled.
      {"omode overwrite", "/O\r\n", "", "", "/o", "the cat\n",
       [](const ZanRun& r) { return r.status == 0 && r.out == "! cat\r\n\r\n"; }, true},
      {"omode append", "/a\r\n", "", "", "/a", "the cat\n",
       [](const ZanRun& r) { return r.status == 0 && r.out == "OLD\r\n! cat\r\n\r\n"; }, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const std::string with = save(t.start, t.base_keys + t.keys);
    const std::string without = save("", t.base_keys);
    EXPECT_TRUE(has("\n" + with, "\n" + t.saved + "\r\n")) << with;
    EXPECT_FALSE(has("\n" + without, "\n" + t.saved + "\r\n")) << without;
    const ZanRun on = translate(with, t.text, t.output_exists);
    const ZanRun off = translate(without, t.text, t.output_exists);
    EXPECT_FALSE(has(on.screen, "Unknown switch")) << on.screen;
    EXPECT_TRUE(t.took_effect(on)) << "with the setting:\n" << on.out << "\n" << on.screen;
    EXPECT_FALSE(t.took_effect(off)) << "without it:\n" << off.out << "\n" << off.screen;
  }
}

TEST_F(ZancfgToZan, DoNotTranslateSignCannotBeCarried) {
  // Turning the sign on leaves "/s" out of the file, and no switch turns
  // the sign on in zan: its output is that of a file with "/s".
  const std::string with = save("", flag("t", 'd', true));
  const std::string without = save("", "");
  EXPECT_FALSE(has(with, "/s\r\n")) << with;
  EXPECT_TRUE(has(without, "/s\r\n")) << without;
  const std::string text = "a @ b % c\n";
  EXPECT_EQ(translate(with, text, false).out, translate(without, text, false).out);
}

TEST_F(ZancfgToZan, EveryLineOfAFullFileIsASwitchZanKnows) {
  // Every setting away from its start at once, saved, read back by zancfg
  // and saved again unchanged; zan takes the file without a complaint.
  const std::string keys =
      kNumbered + flag("p", 'h', true) + flag("p", 'i', true) + number("p", 'd', "3") +
      number("p", 'l', "1") + number("p", 'r', "28") + number("p", 'c', "20") + pagebreak('f') +
      title("Zan Book") + flag("g", '1', true) + flag("g", 'b', true) + flag("g", 'f', false) +
      flag("g", 'm', true) + flag("g", 'q', true) + flag("g", 't', true) + flag("g", 'w', true) +
      flag("t", 'b', false) + flag("t", 'c', true) + flag("t", 'f', true) + flag("t", 'g', true) +
      flag("t", 's', true) + number("t", 't', "4") + number("t", 'z', "6");
  const std::string full =
      save("/a\r\n/ms=2\r\n/mb=1\r\n/rpt=3\r\n/ns\r\n/ls=2\r\n/title=old\r\n", keys);
  EXPECT_EQ(full,
            "/1\r\n/a\r\n/p\r\n/np\r\n/fn=1\r\n/rm=28\r\n/lm=1\r\n/pl=10\r\n/tp\r\n"
            "/title=Zan Book\r\n/ms=2\r\n/ts=4\r\n/mb=1\r\n/u\r\n/te\r\n/q\r\n/sf\r\n/bs\r\n"
            "/sc\r\n/tm\r\n/sg\r\n/s\r\n/nb\r\n/tc\r\n/tsz=6\r\n/ppn=f\r\n/i\r\n/is=3\r\n"
            "/ns\r\n/w\r\n/ppl=20\r\n/rpt=3\r\n");
  EXPECT_EQ(save(full, ""),
            "/1\r\n/a\r\n/p\r\n/np\r\n/fn=1\r\n/rm=28\r\n/lm=1\r\n/pl=10\r\n"
            "/tp\r\n/title=zan book\r\n/ms=2\r\n/ts=4\r\n/mb=1\r\n/u\r\n/te\r\n"
            "/q\r\n/sf\r\n/bs\r\n/sc\r\n/tm\r\n/sg\r\n/s\r\n/nb\r\n/tc\r\n"
            "/tsz=6\r\n/ppn=f\r\n/i\r\n/is=3\r\n/ns\r\n/w\r\n/ppl=20\r\n/rpt=3\r\n");
  const ZanRun r = translate(full, "the cat\n", false);
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_FALSE(has(r.screen, "Unknown switch")) << r.screen;
}

}  // namespace
