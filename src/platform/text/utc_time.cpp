#include "platform/text/utc_time.h"

#include <array>
#include <cstdio>

namespace platform {

// The C library's gmtime_r (POSIX) and gmtime_s (Windows) differ in name and argument order; the
// calendar types of <chrono> do the same conversion on every system.
std::string utc_time_stamp(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(moment - day)};
  std::array<char, sizeof "20000101T000000Z"> text{};
  std::snprintf(text.data(), text.size(), "%04d%02u%02uT%02d%02d%02dZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text.data();
}

}  // namespace platform
