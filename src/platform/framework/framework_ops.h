// The framework's own operations ("window.*", "autostart.*", "os.*", "opener.*"), checked against
// the permission set before they run.
#pragma once

#include <string_view>

#include "platform/framework/invocation.h"

namespace platform {

class App;

// A framework operation is named "<facility>.<operation>"; the host's commands have no dot.
bool is_framework_operation(std::string_view command);

// Answers the call: refused, not found, or the operation's result.
void run_framework_operation(App& app, Invocation& call);

}  // namespace platform
