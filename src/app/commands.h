// The host's command table: each of the bridge protocol's commands (bridge-protocol.json, which
// names them and their arguments) with its body, and whether it answers at once on the event-loop
// thread or as a task on the worker pool.
#pragma once

#include <string_view>
#include <vector>

#include "platform/framework/app.h"
#include "platform/framework/invocation.h"

// Answers the call and returns true when the name is one of the host's commands (exact,
// case-sensitive); false otherwise, leaving the call unanswered.
bool dispatch_command(platform::App& app, platform::Invocation& call);

// The names dispatch_command answers, each one of the protocol's commands.
std::vector<std::string_view> host_command_names();
