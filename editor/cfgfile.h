// zancfg's side of the configuration file: the reader of the lines it
// carries and the writer of them, both through the switch table of
// translator/run/switchlang.h, and the safe load and save of the file
// being edited.
#pragma once
#include <string>

#include "dosio/textreader.h"
#include "dosio/textwriter.h"
#include "editor/editor.h"

namespace zancfg {

// Reads every line of the open file and applies the forms zancfg carries;
// any other line is skipped without a word.
// Returns how many lines it recognised.
int cfgfilehandler(EditorSettings& set, dosio::TextReader& cfgfile);
// Writes all switch lines, in their fixed order, to the open file.
void savesettings(const EditorSettings& set, dosio::TextWriter& fp);

// Opens the file at path (creating it empty when it does not exist) and
// reads it into *set.  False with *err set to the error report
// ("<path>: <reason>") when it can neither be read nor created, or when
// reading it fails part way.
// *unrecognised (when given) is set when the file held bytes but not one
// line zancfg knows: saving would replace something that is no
// configuration.
bool loadcfgfile(dosio::FileSystem& fs, const std::string& path, EditorSettings* set,
                 std::string* err, bool* unrecognised = nullptr);
// Puts the switch lines in the place of e.cfgpath once they are whole
// (FileSystem::open_replacing), then reads the file back to see they are
// there.  False with *err set to the error report; the old file is then
// as it was, unless it had to be written in place and that write failed.
bool savecfgfile(Editor& e, std::string* err);

}  // namespace zancfg
