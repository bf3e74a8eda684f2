// The host's command table (see docs/bridge.md): names, arguments, and whether a command answers
// at once on the event-loop thread or as a task on the worker pool.
#pragma once

#include "platform/app.h"
#include "platform/invocation.h"

// Answers the call and returns true when the name is one of the host's commands (exact,
// case-sensitive); false otherwise, leaving the call unanswered.
bool dispatch_command(platform::App& app, platform::Invocation& call);
