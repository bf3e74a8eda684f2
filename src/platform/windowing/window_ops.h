// The "window.*" operations, acting on the window whose document called.
#pragma once

#include <optional>
#include <string_view>

#include "platform/framework/command_result.h"

namespace platform {

class WebWindow;

// Nothing when the name is not a window operation.
std::optional<CommandResult> run_window_operation(std::string_view operation, WebWindow& window);

}  // namespace platform
