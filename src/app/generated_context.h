// The application context built from the station profile: identity, the main window, the
// content policy, the page script, the embedded UI and the default window icon.
#pragma once

#include "platform/framework/context.h"

// Throws when a part of it cannot be made (the embedded files are missing, for one).
platform::Context build_generated_context();
