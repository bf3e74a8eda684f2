#include "platform/web/engine_allocator.h"

#include <QByteArray>
#include <array>
#include <utility>

namespace platform {

// The page process decodes and plays the stream through the C library's allocator. Left to
// itself, glibc raises its mmap threshold to the largest block freed so far (up to 32 MiB), and
// its trim threshold with it: the stream's large buffers then come from the heaps, and what they
// free stays mapped there, which grew the page process by several MiB an hour of listening.
// Fixed at glibc's starting values, large buffers are mapped on their own and handed back when
// freed, and a heap's free top goes back to the system.
//
// The variables' old names are used: glibc reads them as it reads GLIBC_TUNABLES, but a
// GLIBC_TUNABLES it has read is copied out of the environment block, and the engine's helpers
// then can no longer write their kind (page, audio) into their process titles.
void tune_engine_allocator() {
#if defined(__GLIBC__)
  constexpr std::array<std::pair<const char*, const char*>, 2> kSettings{{
      {"MALLOC_MMAP_THRESHOLD_", "131072"},
      {"MALLOC_TRIM_THRESHOLD_", "131072"},
  }};
  for (const auto& [name, value] : kSettings) {
    if (!qEnvironmentVariableIsSet(name)) qputenv(name, value);
  }
#endif
}

}  // namespace platform
