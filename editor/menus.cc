#include "editor/menus.h"

#include <cctype>
#include <string>

#include "console/keys.h"
#include "editor/cfgfile.h"
#include "editor/widgets.h"
#include "translator/run/switchlang.h"

namespace zancfg {

namespace {

// The names of the print-page-break modes, by pp_flag.
constexpr const char* ppd[3] = {"none", "line detection", "formfeed detection"};

const char* flagtext(int16_t flag) { return onoff[flag == 1 ? 1 : 0]; }
const char* ppdtext(int16_t flag) { return flag >= 0 && flag <= 2 ? ppd[flag] : ppd[0]; }

// What a sub-menu makes of its key.
enum class SubKey { kLeave, kItem, kOther };

// The keys every sub-menu shares: Escape, "x" and "X" leave; an extended
// key rings.  Letters arrive in lower case.
SubKey subkey(Editor& e, int* item) {
  Key k = getkey(e);
  if (e.keys_gone || k.is(27) || k.is('x') || k.is('X')) return SubKey::kLeave;
  if (k.extended()) {
    dobeep(e);
    return SubKey::kOther;
  }
  *item = std::tolower(k.ch);
  return SubKey::kItem;
}

// getonoff on a setting the menu shows the other way round: the item is
// "on" when the setting is 0.
void getinverted(Editor& e, const char* msg, int16_t* setting) {
  int16_t shown = *setting == 0 ? 1 : 0;
  const int16_t before = shown;
  getonoff(e, msg, &shown);
  if (shown != before) *setting = shown == 1 ? 0 : 1;
}

// getnumber on a setting the record holds otherwise than its line says
// (the right margin one less, the page length unsigned): the user sees and
// types the number of the line.
void getlinenumber(Editor& e, const char* prompt, const char* sw) {
  int16_t n = zan::switchnumber(e.set, sw);
  getnumber(e, prompt, &n);
  zan::setswitchnumber(e.set, sw, n);
}

// ------------------------------------------------------------ general

void drawgeneral(Editor& e) {
  const EditorSettings& s = e.set;
  e.con.clrscr();
  e.con.gotoxy(1, 2);
  e.con.cputs("Zanmark Configuration Program");
  e.con.gotoxy(1, 4);
  center(e, "G E N E R A L   O P T I O N S");
  e.con.cputs("\n");
  e.con.cprintf("  1 = grade 1 braille translation current is %s\n", flagtext(s.grade1));
  e.con.cprintf("  b = beep supress while in quiet mode current is %s\n",
                onoff[s.beep == 0 ? 1 : 0]);
  e.con.cprintf("  f = format output text current is %s\n", flagtext(s.format));
  e.con.cprintf("  m = translator macros current is %s\n", flagtext(s.macros));
  e.con.cprintf("  q = quiet mode current is %s\n", flagtext(s.quiet));
  e.con.cprintf("  t = tilde commands current is %s\n", flagtext(s.cmds));
  e.con.cputs("  x = exit to main menu\n");
  e.con.cprintf("  w = wait for a key after each page current is %s\n", flagtext(s.pagewait));
  e.con.gotoxy(1, 24);
  e.con.cputs("Enter the letter of your selection. ");
}

// ------------------------------------------------------------ page layout

void drawpage(Editor& e) {
  const EditorSettings& s = e.set;
  e.con.clrscr();
  e.con.gotoxy(1, 2);
  center(e, "Zanmark Configuration Program");
  e.con.gotoxy(1, 4);
  center(e, "P A G E   M E N U");
  e.con.cprintf("  c = count of lines on print page current is %d\n", s.pp_length);
  e.con.cprintf("  d = number of spaces to indent in line freformat mode current is %d\n",
                s.indentsize);
  e.con.cprintf("  e = enter number of print lines on page current is %d\n", s.pp_length);
  e.con.cprintf("  f = first braille page number current is %d\n", s.pagenumber);
  e.con.cprintf("  g = generate page numbers current is %s\n", flagtext(s.pagenumbering));
  e.con.cprintf("  h = title and page numbers placed as headers is %s\n", flagtext(s.header));
  e.con.cprintf("  i = line indent format mode current is %s\n", flagtext(s.indent));
  e.con.cprintf("  l = set page left margin current = %d\n", s.l_margin);
  e.con.cprintf("  n = set number of lines on page current = %d\n", zan::switchnumber(s, "/pl="));
  e.con.cprintf("  p = set pagination on or off current is %s\n", flagtext(s.pagination));
  e.con.cprintf("  r = set right margin current = %d\n", zan::switchnumber(s, "/rm="));
  e.con.cprintf("  s = set print page break detection current is %s\n", ppdtext(s.pp_flag));
  e.con.cputs("  t = title line for page\n");
  if (s.title[0]) e.con.cprintf("      %s\n", s.title);
  e.con.cputs("  x = exit to main menu\n\n");
  e.con.gotoxy(1, 24);
  e.con.cputs("Enter the letter which corisponds to your selection. ");
}

// Item s: only "l", "f" or "n" ends the choice.
void getpagebreak(Editor& e) {
  // The row still holds the menu's prompt, longer than the first line here.
  e.con.gotoxy(1, 24);
  e.con.clreol();
  e.con.cputs(
      "set print page breaks:\nEnter 'l' for line count, 'f' for formfeed detection, or 'n' for "
      "none. ");
  for (;;) {
    Key k = getkey(e);
    if (e.keys_gone) return;
    if (k.extended()) {
      // Both codes of the key are refused, each with its bell.
      dobeep(e);
      dobeep(e);
      continue;
    }
    switch (std::tolower(k.ch)) {
      case 'l': e.set.pp_flag = 1; return;
      case 'f': e.set.pp_flag = 2; return;
      case 'n': e.set.pp_flag = 0; return;
      default: dobeep(e); break;
    }
  }
}

// Item t: the title in an 80-place field on row 24.
void gettitle(Editor& e) {
  const int ox = e.con.wherex(), oy = e.con.wherey();
  e.con.gotoxy(1, 23);
  e.con.cputs("Enter/Edit title on the line: <esc> clears line.\n");
  // The field is the whole row, which still holds the menu's prompt: left
  // there, it would read as part of the title.
  e.con.gotoxy(1, 24);
  e.con.clreol();
  lget(e, e.set.title, 80);
  if (e.keys_gone) return;
  e.con.gotoxy(1, 24);
  e.con.clreol();
  e.con.gotoxy(ox, oy);
}

// ------------------------------------------------------------ translator

void drawtranslate(Editor& e) {
  const EditorSettings& s = e.set;
  e.con.clrscr();
  e.con.gotoxy(1, 2);
  center(e, "Zanmark Configuration Program");
  e.con.gotoxy(1, 4);
  center(e, "T R A N S L A T O R   O P T I O N S");
  e.con.cputs("\n");
  e.con.cprintf("  b = perform bracket translation current is %s\n", flagtext(s.brackets));
  e.con.cprintf("  c = strip control characters current is %s\n", flagtext(s.stripcnt));
  e.con.cprintf("  d = send do not translate symbol current is %s\n",
                onoff[s.donottranslate == 0 ? 1 : 0]);
  e.con.cprintf("  f = strip formfeed characters from input text current is %s\n",
                flagtext(s.stripff));
  e.con.cprintf("  g = strip graphics characters current is %s\n", flagtext(s.stripgraphics));
  e.con.cprintf("  s = set tab translation to column mode current is %s\n", flagtext(s.t_columns));
  e.con.cprintf("  t = tab translation size current is %d\n", s.tabsize);
  e.con.cprintf("  z = tab stop size current is %d\n", s.tabstops);
  e.con.gotoxy(1, 24);
  e.con.cputs("Press the letter that matches your selection. ");
}

}  // namespace

namespace {

// The loop every sub-menu shares: the screen is drawn again after each item
// that was handled, the keys of `subkey` leave or ring, and a letter that is
// no item of this menu rings without a redraw.  `item` handles one letter
// and says whether it was one of the menu's.
template <typename Item>
void submenu(Editor& e, void (*draw)(Editor&), Item item) {
  bool update = true;
  for (;;) {
    if (update) {
      draw(e);
      update = false;
    }
    int letter = 0;
    SubKey k = subkey(e, &letter);
    if (k == SubKey::kLeave) return;
    if (k == SubKey::kOther) continue;
    update = item(letter);
    if (!update) dobeep(e);
    if (e.keys_gone) return;
  }
}

}  // namespace

void dogeneral(Editor& e) {
  EditorSettings& s = e.set;
  submenu(e, drawgeneral, [&](int letter) {
    switch (letter) {
      case '1': getonoff(e, "grade 1 braille translation", &s.grade1); return true;
      case 'b': getinverted(e, "supressbeep in quiet mode", &s.beep); return true;
      case 'f': getonoff(e, "format output text", &s.format); return true;
      case 'm': getonoff(e, "translator macros", &s.macros); return true;
      case 'q': getonoff(e, "quiet mode", &s.quiet); return true;
      case 't': getonoff(e, "Tilde commands on by default", &s.cmds); return true;
      case 'w': getonoff(e, "pause after each page of braille output", &s.pagewait); return true;
      default: return false;
    }
  });
}

void showpagemenu(Editor& e) {
  EditorSettings& s = e.set;
  submenu(e, drawpage, [&](int letter) {
    switch (letter) {
      case 'c': getnumber(e, "print page length", &s.pp_length); return true;
      case 'd': getnumber(e, "number of spaces to indent", &s.indentsize); return true;
      case 'e': getnumber(e, "input print page length", &s.pp_length); return true;
      case 'f': getnumber(e, "first print braille page number", &s.pagenumber); return true;
      case 'g': getonoff(e, "generate page numbers", &s.pagenumbering); return true;
      case 'h': getonoff(e, "title & page numbers as headers", &s.header); return true;
      case 'i': getonoff(e, "line indent format mode", &s.indent); return true;
      case 'l': getnumber(e, "left margin", &s.l_margin); return true;
      case 'n': getlinenumber(e, "number of lines on page", "/pl="); return true;
      case 'p': getonoff(e, "pagination", &s.pagination); return true;
      case 'r': getlinenumber(e, "right margin", "/rm="); return true;
      case 's': getpagebreak(e); return true;
      case 't': gettitle(e); return true;
      default: return false;
    }
  });
}

void dotranslateoptions(Editor& e) {
  EditorSettings& s = e.set;
  submenu(e, drawtranslate, [&](int letter) {
    switch (letter) {
      case 'b': getonoff(e, "bracket translation", &s.brackets); return true;
      case 'c': getonoff(e, "strip control characters", &s.stripcnt); return true;
      case 'd':
        getinverted(e, "place do not translate symbols in text", &s.donottranslate);
        return true;
      case 'f': getonoff(e, "strip formfeed characters", &s.stripff); return true;
      case 'g': getonoff(e, "strip graphics characters", &s.stripgraphics); return true;
      case 's': getonoff(e, "set tabular columns", &s.t_columns); return true;
      case 't': getnumber(e, "enter number of spaces for tab expantion", &s.tabsize); return true;
      case 'z': getnumber(e, "enter the new tab column size", &s.tabstops); return true;
      default: return false;
    }
  });
}

void showmainmenu(Editor& e) {
  e.con.clrscr();
  e.con.gotoxy(1, 2);
  center(e, "Zanmark Configuration Program ");
  e.con.gotoxy(1, 4);
  center(e, "M A I N   M E N U\n\n");
  drawbox(e, 14, 5, 66, 15);
  say(e, 19, 7, "g = general options");
  say(e, 19, 8, "p = page layout options");
  say(e, 19, 9, "s = save changes and exit");
  say(e, 19, 10, "t = translator options");
  say(e, 19, 11, "x = exit this program without saving changes");
  e.con.gotoxy(1, 23);
  e.con.cputs("Enter the letter which corisponds to the selection you desire.");
}

namespace {

// Save and exit.  True when the file was written; on failure the report
// stands on the screen and the user is back at the main menu.
bool dosave(Editor& e) {
  if (e.unrecognised) {
    // Nothing in the file was a setting: it may be some other file, named
    // by mistake, that the save would replace with switch lines.
    e.con.gotoxy(1, 24);
    e.con.cmessage("\a%s holds no settings: saving replaces all of it.\n", e.cfgpath.c_str());
    e.con.cputs("Press <esc> to keep it, any other key to save: ");
    if (getkey(e).is(27)) return false;
    e.unrecognised = false;
  }
  e.con.gotoxy(1, 24);
  e.con.cputs("Saving, please wait... ");
  e.con.flush();
  std::string err;
  if (savecfgfile(e, &err)) return true;
  e.con.cputs("\a\n");
  e.con.cputs(err.c_str());
  e.con.cputs("\n");
  e.con.cputs("Press any key:  ");
  getkey(e);
  return false;
}

// Exit without saving: true when the user confirmed.
bool doexit(Editor& e) {
  e.con.gotoxy(1, 25);
  e.con.cputs("Press <esc> to cancel, any other key to exit: ");
  Key k = getkey(e);
  return !k.is(27);
}

}  // namespace

namespace {

// The menus need an 80x25 screen; a smaller terminal would show only part
// of them.  Says so on the rows a small terminal shows (its bottom left)
// and waits for the window to grow, or for Enter (go on with part of the
// screen shown) or Escape (leave).  False when the user left.
bool fitscreen(Editor& e) {
  for (;;) {
    int cols = 80, rows = 25;
    e.con.screen_size(&cols, &rows);
    if (cols >= 80 && rows >= 25) return true;
    e.con.clrscr();
    e.con.gotoxy(1, 22);
    e.con.cprintf("zancfg needs 80x25; this is %dx%d.", cols, rows);
    e.con.gotoxy(1, 23);
    e.con.cputs("Make the window larger, or press");
    e.con.gotoxy(1, 24);
    e.con.cputs("Enter to go on, Escape to leave.");
    e.con.flush();
    const bool waiting = e.con.peekkey() != 0;
    const uint16_t key = e.con.readkey_or_resize();
    if (key == 0) continue;  // the size changed: look again
    if (!waiting && key == con::kKeyEscape && e.con.keys_exhausted()) {
      e.keys_gone = true;
      return false;
    }
    if ((key & 0xFF) == 13) return true;
    if ((key & 0xFF) == 27) return false;
  }
}

}  // namespace

MenuEnd mainmenu(Editor& e) {
  if (!fitscreen(e)) return e.keys_gone ? MenuEnd::kKeysGone : MenuEnd::kLeft;
  bool update = true;
  for (;;) {
    e.con.gotoxy(1, 25);
    e.con.clreol();
    if (update) {
      showmainmenu(e);
      update = false;
    }
    Key k = getkey(e);
    if (e.keys_gone) return MenuEnd::kKeysGone;
    if (k.extended()) {
      dobeep(e);
      continue;
    }
    switch (k.ch) {
      case 'g':
      case 'G':
        dogeneral(e);
        update = true;
        break;
      case 'p':
      case 'P':
        showpagemenu(e);
        update = true;
        break;
      case 't':
      case 'T':
        dotranslateoptions(e);
        update = true;
        break;
      case 's':
      case 'S':
        if (dosave(e)) return MenuEnd::kSaved;
        break;
      case 27:
      case 'x':
      case 'X':
        if (doexit(e) && !e.keys_gone) return MenuEnd::kLeft;
        break;
      default: break;  // not an item: nothing at all
    }
    if (e.keys_gone) return MenuEnd::kKeysGone;
  }
}

}  // namespace zancfg
