// Saving the listening log as a CSV file the listener picks in the system's save dialog.
#pragma once

#include "platform/framework/app.h"
#include "platform/framework/invocation.h"

// Asks for the file in a later turn of the event loop (the dialog runs its own, which must not
// run inside the command call; its parent is the calling window, or none once it is gone), then
// writes the whole log there on the file workers, replacing the file whole. Settles the call with
// "saved" or "cancelled", or the failure with the system's reason.
void save_listening_log_csv(platform::App& app, const platform::Invocation& call);
