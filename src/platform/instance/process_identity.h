// Who the running process is to the desktop, set before the first window.
#pragma once

#include <string_view>

namespace platform {

// Windows: the AppUserModelID, the same as the Start menu shortcut's, so the taskbar groups the
// windows under the shortcut (its pin, its icon) and notifications are named after the program.
// Elsewhere nothing: the desktop entry's name serves.
void set_process_identity(std::string_view identifier);

}  // namespace platform
