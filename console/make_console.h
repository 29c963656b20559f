// Chooses the console for a program run.  The screen is the terminal:
// standard output when it is one, else the controlling terminal, so that
// questions are asked where the user is even when the output goes to a
// file; only without any terminal do the texts go, plain, to standard
// output.  The keyboard follows the platform rules: a terminal on standard
// input is read raw, without echo; otherwise standard input is a scripted
// keyboard, unless it carries the text to translate (input_is_stdin), when
// keys come from the controlling terminal if there is one, else there is
// no keyboard.
#pragma once
#include <memory>

#include "console/console.h"
#include "console/stream_console.h"

namespace con {

std::unique_ptr<Console> make_console(bool input_is_stdin, ScreenKind kind = ScreenKind::kMain);

}  // namespace con
