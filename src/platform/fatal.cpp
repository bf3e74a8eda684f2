/*
 * Prints one line and aborts, running no destructors or exit handlers.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void fatal(std::string_view message) {
  std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
  std::abort();
}

}  // namespace platform
