// Start-up failures end the process at once, abnormally, with a message on the error stream.
#pragma once

#include <string_view>

namespace platform {

[[noreturn]] void fatal(std::string_view message);

}  // namespace platform
