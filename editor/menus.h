// The four full-screen menus of zancfg: the main menu, from which the run
// is saved or left, and the general, page layout and translator option
// menus that change the settings.
#pragma once
#include "editor/editor.h"

namespace zancfg {

// How the main menu loop ended.
enum class MenuEnd {
  kSaved,     // save and exit wrote the file
  kLeft,      // exit without saving, confirmed
  kKeysGone,  // the keys ran out before the user left; nothing was saved
};

// Runs the main menu until the settings are saved or the user leaves.
MenuEnd mainmenu(Editor& e);
void showmainmenu(Editor& e);
// Each runs one sub-menu until Escape, "x" or "X".
void dogeneral(Editor& e);
void showpagemenu(Editor& e);
void dotranslateoptions(Editor& e);

}  // namespace zancfg
