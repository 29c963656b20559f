#include "console/make_console.h"

#include "console/memory_console.h"

namespace con {

// First cut: a console that only keeps the screen in memory and has no
// keyboard; the terminal and plain consoles replace it.
std::unique_ptr<Console> make_console(bool) { return std::make_unique<MemoryConsole>(); }

}  // namespace con
