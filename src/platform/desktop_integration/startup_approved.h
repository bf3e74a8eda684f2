// Windows only: Task Manager's Startup page (and Settings' Startup apps) switch a Run entry off
// without removing it, by a binary value of the same name under Explorer's StartupApproved\Run key
// of the current user whose first byte is odd; Windows then does not run the entry.
#pragma once

#include <string>

namespace platform {

// True when the user has switched the Run entry `name` off there.
bool startup_switched_off(const std::wstring& name);

// Removes the record of such a choice about `name` (nothing when there is none).
void forget_startup_switch(const std::wstring& name);

}  // namespace platform
