// Lines translated ahead: the run takes a helper's braille only when it is
// what the run would have made itself, line by line and over whole runs.
#include "translator/run/lookahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "translator/engine/scanner.h"
#include "translator/run/linereader.h"
#include "translator/run/test_run.h"
#include "translator/run/translation_run.h"

namespace zan {
namespace {

// A text of many chunks with what makes a line depend on the lines before
// it or reach beyond the scanner: quotations left open across lines (one
// across a chunk's first line), apostrophes, numbers, capitals, tabs,
// trailing blanks, empty lines, bytes above 127, form feeds, and lines so
// long that a chunk's lines do not all fit in its slot.
std::string mixed_text() {
  const char* words[] = {"the",   "and",  "of",     "Lord", "said", "unto", "children", "Israel",
                         "don't", "it's", "mother", "with", "a",    "to",   "be",       "by"};
  std::string text;
  for (int i = 0; i < 1400; ++i) {
    std::string line;
    for (int k = 0; k < 3 + i % 9; ++k) {
      if (k) line += ' ';
      line += words[(i * 7 + k * 3) % 16];
    }
    if (i % 11 == 0) line += " 1,234.5 and 17th";
    if (i % 41 == 5 || i == Lookahead::kChunkLines - 1) line += " \"begins";
    if (i % 41 == 7 || i == Lookahead::kChunkLines + 2) line += " ends\"";
    if (i % 53 == 0) line += "\tcolumn\t2";
    if (i % 59 == 0) line += "   ";
    if (i % 61 == 0) line = "";
    if (i % 67 == 0) line += " caf\xe9 \x01";
    if (i % 97 == 3) line += "\f after the page";
    if (i >= 600 && i < 610) line += " " + std::string(8000, 'e');
    // An apostrophe at the end of a chunk's last line: the single letter
    // that opens the next chunk is written without the letter sign.
    if (i == 2 * Lookahead::kChunkLines - 1) line += " don'";
    if (i == 2 * Lookahead::kChunkLines) line = "t " + line;
    text += line + "\n";
  }
  return text;
}

// Helpers need a second processor; on a machine with one, the run
// translates every line itself and there is nothing to look at here.
bool one_processor() { return Lookahead::processors() < 2; }

void open_input(TestRun& t, const std::string& text) {
  t.fs.files["in.txt"] = text;
  std::string err;
  t.z.infile = std::make_unique<dosio::TextReader>(t.fs.open_read("in.txt", &err));
}

// Lines of every length up to the longest, so that a chunk's input is
// filled to every byte count, exactly to its end among them, and the lines
// that do not fit start the next chunk.
std::string long_lines_text() {
  std::string text;
  const int longest = Lookahead::kLongestLine - 1;
  for (int i = 0; i < 300; ++i) {
    int len = (i * 2617) % longest;
    // Two of the longest and what is left of a chunk after them: a chunk
    // that starts with them is filled to its last byte.
    if (i % 7 == 0 || i % 7 == 1) len = longest;
    if (i % 7 == 2) len = Lookahead::kInputBytes - 2 * longest;
    std::string line;
    for (int k = 0; line.size() < static_cast<size_t>(len); ++k)
      line += (k % 5 ? "word " : "\"Said ");
    line.resize(static_cast<size_t>(len));
    text += line + "\n";
  }
  return text;
}

// take(), by a run that gives the helpers time to get ahead of it: on a
// machine busy with other work (the whole suite in parallel, sanitizers)
// helpers that are not yet scheduled when the run reaches their lines are
// passed, and the few hundred lines of a test would all be the run's own.
// Each line left to the run costs it a little sleep, so that the helpers,
// once they run, are ahead and the lines they made are looked at.
bool take_paced(Lookahead& ahead, EngineContext& e) {
  if (ahead.take(e)) return true;
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  return false;
}

// Runs the lines of the text through take() where the helpers have them
// and through the run where not, beside a run alone: every line comes out
// the same, with the same flags after it.
void expect_lines_as_the_run_makes_them(const std::string& text) {
  TestRun t;
  TestRun ref;
  t.z.plat.lookahead_workers = 3;
  t.z.plat.lookahead_min_length = 0;
  open_input(t, text);
  open_input(ref, text);
  auto ahead = Lookahead::start(t.z, "in.txt");
  ASSERT_TRUE(ahead);
  int line = 0;
  int taken = 0;
  while (!ref.z.infile->eof()) {
    ASSERT_FALSE(t.z.infile->eof()) << line;
    readline(*t.z.infile, false, t.z.eng.in);
    startline(t.z.eng.in);
    t.z.eng.out.optr = 0;
    readline(*ref.z.infile, false, ref.z.eng.in);
    startline(ref.z.eng.in);
    ref.z.eng.out.optr = 0;
    // As sendline leaves it after every line.
    t.z.eng.out.outbuf[0] = '\0';
    ref.z.eng.out.outbuf[0] = '\0';
    if (take_paced(*ahead, t.z.eng))
      ++taken;
    else
      translateline(t.eng());
    translateline(ref.eng());
    ASSERT_EQ(std::string(t.z.eng.out.outbuf), std::string(ref.z.eng.out.outbuf))
        << "line " << line;
    ASSERT_EQ(t.z.eng.out.optr, ref.z.eng.out.optr) << line;
    ASSERT_EQ(t.z.eng.in.iptr, ref.z.eng.in.iptr) << line;
    ASSERT_EQ(t.z.eng.scan.qt, ref.z.eng.scan.qt) << line;
    ASSERT_EQ(t.z.eng.scan.apost, ref.z.eng.scan.apost) << line;
    ASSERT_EQ(t.z.eng.scan.pointflag, ref.z.eng.scan.pointflag) << line;
    ASSERT_EQ(t.z.eng.scan.lettersign, ref.z.eng.scan.lettersign) << line;
    ASSERT_EQ(t.z.eng.scan.joinedword, ref.z.eng.scan.joinedword) << line;
    ASSERT_EQ(t.z.eng.wordcount, ref.z.eng.wordcount) << line;
    ++line;
  }
  EXPECT_TRUE(t.z.infile->eof());
  // How many lines come from the helpers depends on the processor time
  // they are given: the run waits only for a helper at its very line, and
  // goes on alone past one that is further behind, so under load it may
  // take few.
  EXPECT_GT(taken, 0);
}

TEST(Lookahead, EveryLineTakenIsTheLineTheRunWouldMake) {
  if (one_processor()) GTEST_SKIP() << "one processor: no helpers";
  // Long enough for the helpers to have started and caught up with the run
  // whatever else the machine is doing.
  std::string mixed;
  std::string long_lines;
  for (int k = 0; k < 8; ++k) mixed += mixed_text();
  for (int k = 0; k < 4; ++k) long_lines += long_lines_text();
  for (const std::string* text : {&mixed, &long_lines}) {
    SCOPED_TRACE(text == &mixed ? "mixed text" : "long lines");
    expect_lines_as_the_run_makes_them(*text);
  }
}

// With print pages at form feeds the scanner stops at each one for the run
// to lay out: a helper never makes such a line, and makes the others.
TEST(Lookahead, LinesWhereTheScannerStopsAreLeftToTheRun) {
  if (one_processor()) GTEST_SKIP() << "one processor: no helpers";
  TestRun t;
  t.z.set.pp_flag = 2;
  t.sync();
  t.z.plat.lookahead_workers = 2;
  t.z.plat.lookahead_min_length = 0;
  std::string text;
  for (int k = 0; k < 8; ++k) text += mixed_text();
  open_input(t, text);
  auto ahead = Lookahead::start(t.z, "in.txt");
  ASSERT_TRUE(ahead);
  EngineContext& e = t.z.eng;
  int formfeeds = 0;
  int taken = 0;
  while (!t.z.infile->eof()) {
    readline(*t.z.infile, false, e.in);
    startline(e.in);
    e.out.optr = 0;
    const bool stops =
        std::memchr(e.in.inbuf, '\f', static_cast<std::size_t>(e.in.ibuflen)) != nullptr;
    formfeeds += stops;
    if (take_paced(*ahead, e)) {
      EXPECT_FALSE(stops) << e.in.inbuf;
      ++taken;
      continue;
    }
    for (Stop why = translateline(e); why != Stop::kEnd; why = resumeline(e)) keepformfeed(e);
  }
  EXPECT_GT(formfeeds, 10);
  EXPECT_GT(taken, 0);
}

// The file system of a test run, counting the opens of each file and what
// is read through each source it opens (a count of its own for each, as
// each is read by one thread).
class CountingFiles : public dosio::MemoryFileSystem {
 public:
  std::map<std::string, int> opens;
  std::deque<std::pair<std::string, int64_t>> reads;  // name, bytes read

  std::unique_ptr<dosio::ByteSource> open_read(const std::string& name, std::string* err) override {
    std::unique_ptr<dosio::ByteSource> src = dosio::MemoryFileSystem::open_read(name, err);
    if (!src) return src;
    ++opens[name];
    reads.emplace_back(name, 0);
    return std::make_unique<Counted>(std::move(src), reads.back().second);
  }
  int64_t bytes(const std::string& name) const {
    int64_t n = 0;
    for (const auto& [file, count] : reads)
      if (file == name) n += count;
    return n;
  }

 private:
  class Counted : public dosio::ByteSource {
   public:
    Counted(std::unique_ptr<dosio::ByteSource> src, int64_t& count)
        : src_(std::move(src)), count_(count) {}
    std::ptrdiff_t read(char* buf, std::size_t n, std::string* err) override {
      const std::ptrdiff_t got = src_->read(buf, n, err);
      if (got > 0) count_ += got;
      return got;
    }
    int64_t length() const override { return src_->length(); }
    dosio::FileId id() const override { return src_->id(); }
    bool borrowed() const override { return src_->borrowed(); }

   private:
    std::unique_ptr<dosio::ByteSource> src_;
    int64_t& count_;
  };
};

// However many helpers there are, they open the input once and read it
// once between them: each line is read by one of them, for all.
TEST(Lookahead, HelpersReadTheFileOnceBetweenThem) {
  if (one_processor()) GTEST_SKIP() << "one processor: no helpers";
  std::string text;
  for (int k = 0; k < 4; ++k) text += mixed_text();
  for (int workers : {1, 3, 6}) {
    TestRun t;
    CountingFiles files;
    files.files["in.txt"] = text;
    t.z.plat.fs = &files;
    t.z.plat.lookahead_workers = workers;
    t.z.plat.lookahead_min_length = 0;
    std::string err;
    t.z.infile = std::make_unique<dosio::TextReader>(t.z.plat.fs->open_read("in.txt", &err));
    ASSERT_EQ(files.opens["in.txt"], 1);
    auto ahead = Lookahead::start(t.z, "in.txt");
    ASSERT_TRUE(ahead) << workers;
    int lines = 0;
    while (!t.z.infile->eof()) {
      readline(*t.z.infile, false, t.z.eng.in);
      startline(t.z.eng.in);
      t.z.eng.out.optr = 0;
      if (!ahead->take(t.z.eng)) translateline(t.eng());
      ++lines;
    }
    ahead.reset();
    // The run's own reading and the helpers' one reading; a helper reading
    // for itself would add another whole file.
    EXPECT_EQ(files.opens["in.txt"], 2) << workers;
    EXPECT_LE(files.bytes("in.txt"), 2 * static_cast<int64_t>(text.size())) << workers;
    EXPECT_GT(lines, 1000);
  }
}

// The helpers are stopped wherever they are: before any line is taken, and
// while they wait for the run to take their chunks.
TEST(Lookahead, StopsAtAnyPoint) {
  if (one_processor()) GTEST_SKIP() << "one processor: no helpers";
  const std::string text = mixed_text();
  for (int lines : {0, 1, Lookahead::kChunkLines + 1, 700}) {
    TestRun t;
    t.z.plat.lookahead_workers = 2;
    t.z.plat.lookahead_min_length = 0;
    open_input(t, text);
    auto ahead = Lookahead::start(t.z, "in.txt");
    ASSERT_TRUE(ahead);
    for (int i = 0; i < lines; ++i) {
      readline(*t.z.infile, false, t.z.eng.in);
      startline(t.z.eng.in);
      t.z.eng.out.optr = 0;
      if (!ahead->take(t.z.eng)) translateline(t.eng());
    }
    ahead.reset();  // joins; a hang here fails the test by its timeout
    SUCCEED() << lines;
  }
}

TEST(Lookahead, OnlyForLongFilesAndWithoutMacros) {
  TestRun t;
  open_input(t, mixed_text());
  t.z.plat.lookahead_min_length = static_cast<int64_t>(mixed_text().size()) + 1;
  EXPECT_FALSE(Lookahead::start(t.z, "in.txt"));
  t.z.plat.lookahead_min_length = 0;
  t.z.plat.lookahead_workers = 0;
  EXPECT_FALSE(Lookahead::start(t.z, "in.txt"));
  t.z.plat.lookahead_workers = 2;
  t.z.set.macros = 1;
  t.sync();
  EXPECT_FALSE(Lookahead::start(t.z, "in.txt"));
  t.z.set.macros = 0;
  t.sync();
  EXPECT_FALSE(Lookahead::start(t.z, "missing.txt"));
  // The keyboard's text is never read twice.
  t.fs.stdin_bytes = mixed_text();
  std::string err;
  t.z.infile = std::make_unique<dosio::TextReader>(t.fs.open_read("con", &err));
  EXPECT_FALSE(Lookahead::start(t.z, "con"));
}

// Whole runs with and without helpers give the same file and the same
// statistics, with tilde commands part way (which end the lookahead), pages
// and the carriage-return reader.
TEST(Lookahead, WholeRunsGiveTheSameBytes) {
  std::string text = mixed_text();
  std::string with_tildes = text;
  with_tildes.insert(with_tildes.find("\n", text.size() / 2) + 1,
                     "~c centred heading\n~i leaning words ~i back\n");
  const struct {
    const std::string* text;
    std::vector<std::string> switches;
  } cases[] = {
      {&text, {}},       {&text, {"/p", "/np", "/pl=25"}}, {&with_tildes, {"/p"}},
      {&text, {"/rtn"}}, {&text, {"/1", "/ls=2"}},
  };
  for (const auto& c : cases) {
    std::string got[2];
    std::string screen[2];
    for (int workers : {0, 3}) {
      TestRun t;
      t.z.plat.lookahead_workers = workers;
      t.z.plat.lookahead_min_length = 0;
      t.fs.files["in.txt"] = *c.text;
      t.z.argv = {"zan", "in.txt", "run.brl"};
      t.z.argv.insert(t.z.argv.end(), c.switches.begin(), c.switches.end());
      ASSERT_EQ(zanmain(t.z), 0);
      got[workers ? 1 : 0] = t.fs.files["run.brl"];
      screen[workers ? 1 : 0] = t.console.transcript;
    }
    std::string name;
    for (const auto& s : c.switches) name += s + " ";
    EXPECT_GT(got[0].size(), 10000u) << name;
    EXPECT_TRUE(got[0] == got[1]) << name;
    EXPECT_EQ(screen[0], screen[1]) << name;
  }
}

}  // namespace
}  // namespace zan
