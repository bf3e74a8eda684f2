// Time stamps in UTC, computed from the clock alone so that every system gives the same text.
#pragma once

#include <chrono>
#include <string>

namespace platform {

// The moment as "YYYYMMDDTHHMMSSZ" (ISO 8601 basic format, whole seconds, UTC).
std::string utc_time_stamp(std::chrono::system_clock::time_point moment);

}  // namespace platform
