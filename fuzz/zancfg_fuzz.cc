// zancfg as a whole on the memory console: its four menus, number and
// on/off prompts and the title's line editor under random keys, over a
// random file, with the save failing now and then.
//
// Input: one byte of choices, the file's bytes up to a zero byte, then one
// key per byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/program.h"
#include "fuzz/fuzz_input.h"
#include "testing/memory_console.h"
#include "testing/memory_files.h"

namespace {

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "broken: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zanfuzz::Input in(data, size);
  const uint8_t choices = in.byte();
  const std::string old = in.section();
  auto console = std::make_unique<con::MemoryConsole>();
  zanfuzz::queue_keys(in.rest(), *console);

  dosio::MemoryFileSystem fs;
  fs.files["zan.cfg"] = old;
  // The new contents cannot be written, or fill the disk.
  if (choices & 1) fs.fail_write_after["zan.cfg"] = (choices & 2) ? -1 : choices >> 2;

  std::string errout;
  const int status = zancfg::runzancfg(
      {"zan.cfg"}, fs, [&]() -> con::Console& { return *console; }, &errout);
  if (status != 0 && status != 1) fail("exit status", std::to_string(status));
  if (fs.files.size() != 1) fail("a file was left beside the old one", "");
  const std::string& now = fs.files["zan.cfg"];
  if ((choices & 1) && now != old) fail("a failed save changed the old file", now);
  return 0;
}
