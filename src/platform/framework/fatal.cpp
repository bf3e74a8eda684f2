/*
 * Writes and flushes the message before the notice, which on Windows blocks until dismissed, then
 * aborts.
 */
#include "platform/framework/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/framework/fatal_notice.h"

namespace platform {

void fatal(std::string_view message) {
  // The precision bounds the read, since a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
  std::fflush(stderr);
  show_fatal_notice(message);
  std::abort();
}

}  // namespace platform
