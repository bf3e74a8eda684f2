// Start-up failures end the process at once, abnormally, with a message on the error stream (and,
// on Windows, in a message box).
#pragma once

#include <string_view>

namespace platform {

[[noreturn]] void fatal(std::string_view message);

}  // namespace platform
