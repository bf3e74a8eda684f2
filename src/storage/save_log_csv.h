// Saving the listening log as a CSV file the listener picks in the system's save dialog.
#pragma once

#include <QWidget>

#include "platform/framework/app.h"
#include "platform/framework/command_result.h"

// Asks for the file (parent: the calling window, or none once it is gone), then writes the whole
// log there, replacing the file whole. The answer is "saved" or "cancelled", or the failure with
// the system's reason. Runs the dialog's own event loop, so it must not be called from inside a
// command call; the command posts it.
platform::CommandResult save_listening_log_csv(platform::App& app, QWidget* parent);
