// A clock that stands still unless a test moves it: run times, progress
// figures and the date and time macros come out the same on every run.
#pragma once
#include <cstdint>

#include "dosio/platform.h"

namespace dosio {

class FixedClock : public Clock {
 public:
  int32_t seconds = 0;
  LocalTime now{12, 0, 1, 1, 2026};
  int32_t time_of_day_seconds() override { return seconds; }
  LocalTime local_now() override { return now; }
};

}  // namespace dosio
