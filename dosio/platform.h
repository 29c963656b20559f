// The services that stood in for DOS: the program's own directory, the
// environment and the clock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dosio {

struct LocalTime {
  int hour, minute, day, month, year;  // month 1..12, year like 2026
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int32_t time_of_day_seconds() = 0;  // seconds since local midnight
  virtual LocalTime local_now() = 0;
};

class SystemClock : public Clock {
 public:
  int32_t time_of_day_seconds() override;
  LocalTime local_now() override;
};

// Directory of the running executable, with a trailing '/', from
// /proc/self/exe.  The DOS drive is always empty.
std::string program_directory();
// Full path of the running executable.
std::string program_path();
std::optional<std::string> get_env(const char* name);

// Opens standard input, output and error output on /dev/null where they were
// closed, before anything else is opened.  Otherwise the first file a program
// opens would take their place: a text read as keys, or the screen's texts
// written into a user's file.
// Returns which of them were closed, so that a program asked to read or
// write through a closed one can say so instead of using /dev/null.
struct StandardStreams {
  bool in_closed = false;
  bool out_closed = false;
  bool err_closed = false;
};
StandardStreams open_standard_streams();

}  // namespace dosio
