#include "translator/run/consoleio.h"

#include <cstdio>
#include <cstring>

#include "console/keys.h"
#include "zanmark_version.h"

namespace zan {
namespace {

using zanmark::kVersion;

constexpr const char* kSwHelp1[] = {
    "",
    "Switches:",
    "/1     = grade 1 braille translation only",
    "/a     = append output to file rather than overwrite",
    "/bs    = beep supress in quiet mode",
    "/cnt   = continuous output (to override /w in .cfg file)",
    "/f     = format output text (to override /u in .cfg file).",
    "/fn=nn = first page number",
    "/i     = indent mode formatting on",
    "/is=nn = indent spacing for ;;indt directive; default is 3",
    "/lm=nn = left margin for output text",
    "/ls=nn = line spacing for output text",
    "/mb=nn = max number of continuous blank lines",
    "/ms=nn = maximum number of space characters together",
    "/nb    = no bracket character translation",
    "/np    = number pages",
    "/ns    = do not strip blank spaces from input lines",
    "/o     = overwrite text in output file",
    "/out   = outdenting text mode",
    "/p     = paginate output text",
    "/pl=nn = page length for braille pagination",
    "/ppl=n = print page length",
    "/ppn=f = insert print page breaks after formfeeds",
    "/ppn=l = insert print page breaks after /ppl lines",
};

constexpr const char* kSwHelp2[] = {
    "",
    "          Switches (continued)",
    "",
    "/q     = quiet mode, do not display any screen banners or information",
    "/rm=nn = set right margin for formatted output",
    "/rpt=n = set symbol repeat philter the default is 4",
    "/rtn   = carriage return mode; eol=cr",
    "/s     = supress the 'do not translate' symbol before unknown symbols",
    "/sc    = do not pass control characters to output text",
    "/sf    = do not pass formfeeds to output text",
    "/sg    = do not pass graphic characters to the output text",
    "/tc    = tab column mode on",
    "/te    = activate tilda directives",
    "/title== pass quoted text as page titles",
    "/tm    = enable translator macros",
    "/tm=nn = set top margin to nn",
    "/tp    = title line at top of page",
    "/ts=nn = tab expantion spacing",
    "/tsz=n = tab column size (only with /tc switch)",
    "/u     = unformatted text output",
    "/v     = verbose mode (to override /q in .cfg file)",
    "/w     = wait for a keypress after each page of text is send",
};

template <std::size_t N>
void printpage(con::Console& c, const char* const (&lines)[N]) {
  for (const char* line : lines) {
    c.cputs(line);
    c.cputs("\n");
  }
}

// Shows the prompt on row 25 and waits for a key; true when it was Escape.
bool pageprompt(con::Console& c, const char* prompt) {
  c.gotoxy(1, 25);
  c.cputs(prompt);
  c.flush();
  return c.readkey() == con::kKeyEscape;
}

void clearbottomrows(con::Console& c) {
  for (int row = 23; row <= 25; ++row) {
    c.gotoxy(1, row);
    c.clreol();
  }
}

}  // namespace

void builddate(const char* compiler_date, char* out) {
  // The compiler writes "Dec  5 2026" (another may write "Dec 5 2026"); the
  // day is shown with two digits whatever it was padded with.
  char month[4] = {};
  unsigned day = 0, year = 0;
  if (std::sscanf(compiler_date, "%3s %u %u", month, &day, &year) == 3 && day < 100 &&
      year < 10000) {
    std::snprintf(out, 12, "%s %02u %04u", month, day, year);
    return;
  }
  std::snprintf(out, 12, "%s", compiler_date);
}

void usage(Zan& z) {
  con::Console& c = z.con;
  char date[12];
  builddate(__DATE__, date);
  c.clrscr();
  c.cprintf("\n\nZanmark   version %s\n\n", kVersion);
  c.cprintf("program compiled %s at %s\n", date, __TIME__);
  c.cprintf("Usage is: %s <infile> <outfile> [<switches>]\n\n", z.plat.progpath.c_str());
  c.cputs("Where <infile> & <outfile> are the names of the file to be translated\n");
  c.cputs("and the file to send the translation too.  The [switches] are optional\n");
  c.cputs("and consist of any of the switches listed on the following screens:\n");
  if (pageprompt(c, "Press a key for next page:  ")) return;
  c.clrscr();
  printpage(c, kSwHelp1);
  if (pageprompt(c, "Press a key: <escape> to abort ")) return;
  c.clrscr();
  printpage(c, kSwHelp2);
  if (pageprompt(c, "Press any key for next page:  ")) return;
  c.clrscr();
  c.flush();
}

int16_t exstchk(Zan& z, const char* filename) {
  con::Console& c = z.con;
  const int x = c.wherex();
  const int y = c.wherey();
  clearbottomrows(c);
  c.gotoxy(1, 23);
  c.cprintf("file %s ", filename);
  c.cputs("exists:");
  c.gotoxy(1, 25);
  c.cputs("select (o)ver write:  (a)ppend  to:  or (c)ancel   ?");
  c.flush();
  int16_t answer = 0;
  // A script that answers only wrong keys (`yes | zan ...`) would be asked
  // for ever: after this many it is taken as cancelling.  Someone at a
  // keyboard is asked as long as it takes.
  constexpr int kScriptWrongKeys = 10;
  int wrong = 0;
  for (;;) {
    // An extended key has character 0 and is one wrong key; reading it as
    // two characters would let the scan code of End (79, "O") overwrite.
    const int ch = c.readkey() & 0xFF;
    if (ch == 'o' || ch == 'O') {
      answer = 0;
      break;
    }
    if (ch == 'a' || ch == 'A') {
      answer = 1;
      break;
    }
    if (ch == 'c' || ch == 'C' || ch == 27 ||
        (++wrong >= kScriptWrongKeys && !c.keys_from_terminal())) {
      answer = -1;
      break;
    }
    c.bell();
    c.flush();
  }
  clearbottomrows(c);
  c.gotoxy(x, y);
  c.flush();
  return answer;
}

void showpercent(Zan& z) {
  int32_t step = z.run.fivepercent > 0 ? z.run.rptr / z.run.fivepercent : 0;
  // A length below 400 bytes does not divide into twenty whole steps (and a
  // pipe has no length at all), so the steps could pass twenty: the figure
  // stops at 100%.
  if (step > 20) step = 20;
  if (!z.con.addressable()) {
    // Output that comes only in order (a screen reader follows it line by
    // line) gets a figure every ten percent, each on a line of its own,
    // instead of one long line of figures.
    step -= step % 2;
    if (step == z.percent_shown) return;
    const bool first = z.percent_shown == 0;
    z.percent_shown = step;
    z.con.cprintf(first ? "\n%ld%%\n" : "%ld%%\n", static_cast<long>(step) * 5);
    z.con.flush();
    return;
  }
  if (step == z.percent_shown) return;
  z.percent_shown = step;
  z.con.gotoxy(50, 15);
  z.con.cprintf("%ld%%            ", static_cast<long>(step) * 5);
  z.con.flush();
}

void douserpause(Zan& z) {
  con::Console& c = z.con;
  const int x = c.wherex();
  const int y = c.wherey();
  c.gotoxy(1, 23);
  c.clreol();
  c.cprintf("\aUser pause: current print line = %ld\n", static_cast<long>(z.run.real_linecount));
  c.clreol();
  c.cprintf("Characters translated = %ld\n", static_cast<long>(z.run.rptr));
  c.clreol();
  c.cputs("Press a key to continue: ");
  c.flush();
  c.readkey();
  clearbottomrows(c);
  c.gotoxy(x, y);
  c.flush();
}

bool pagewaitprompt(Zan& z) {
  con::Console& c = z.con;
  int x = c.wherex();
  int y = c.wherey();
  c.gotoxy(1, 25);
  c.cputs("Page wait: press a key to resume; (c=continuous): ");
  c.flush();
  int key = c.getch();
  if (key == 0) c.getch();  // the second half of an extended key
  c.gotoxy(1, 25);
  c.clreol();
  c.gotoxy(x, y);
  c.flush();
  return key != 'c' && key != 'C';
}

void displaytime(Zan& z, int32_t start, int32_t end, int32_t lines) {
  if (lines == 0) return;
  int32_t elapsed = end - start;
  // The clock gives the time of day: a run over midnight ends "earlier"
  // than it began.
  if (elapsed < 0) elapsed += 24 * 3600;
  const int32_t hours = elapsed / 3600;
  const int32_t minutes = elapsed % 3600 / 60;
  const int32_t seconds = elapsed % 60;
  con::Console& c = z.con;
  if (hours == 0 && minutes == 0 && seconds == 0) {
    c.cputs("translation time: 00:00:01\n");
    c.cprintf("translation speed %ld lines per second\n", static_cast<long>(lines));
    return;
  }
  c.cprintf("translation time: %.2ld:%.2ld:%.2ld\n", static_cast<long>(hours),
            static_cast<long>(minutes), static_cast<long>(seconds));
  const float per_line = static_cast<float>(elapsed) / static_cast<float>(lines);
  const float speed = 1.0f / per_line;
  c.cprintf("Translation speed: %8.2f lines per second\n", static_cast<double>(speed));
}

int ctrlbrk_handler(Zan& z) {
  con::Console& c = z.con;
  const int x = c.wherex();
  const int y = c.wherey();
  c.gotoxy(1, 1);
  c.clreol();
  c.cputs("\a*  control break is not functional:  *");
  c.gotoxy(x, y);
  c.flush();
  return 1;
}

void banner(Zan& z) {
  con::Console& c = z.con;
  c.clrscr();
  c.cprintf("\nZanmark Version %s\n\n", kVersion);
  c.cprintf("translating %s to %s\n\n", z.argv[1].c_str(), z.argv[2].c_str());
  c.cprintf("\n%ld bytes of data in input file\n\n", static_cast<long>(z.run.fsize));
  c.gotoxy(1, 15);
  c.cputs("working, please wait... <escape> to abort ");
  c.flush();
}

}  // namespace zan
