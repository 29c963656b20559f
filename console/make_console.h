// Chooses the console for a program run: the real terminal when standard
// output is a terminal, the plain console otherwise.  The keyboard follows
// the platform rules: a terminal on standard input is read raw, without
// echo; otherwise standard input is a scripted keyboard, unless it carries
// the text to translate (input_is_stdin), when keys come from the
// controlling terminal if there is one, else there is no keyboard.
#pragma once
#include <memory>

#include "console/console.h"

namespace con {

std::unique_ptr<Console> make_console(bool input_is_stdin);

}  // namespace con
