// Handing the foreground to the running copy along with a start.
#pragma once

#include <QtGlobal>

namespace platform {

// Called by a starting copy connected to the running one, before the hand-over: lets the running
// copy bring its window to the front (Windows gives the foreground only to the process the user
// last started, unless that process passes it on).
void let_running_copy_take_foreground(qintptr socket_descriptor);

}  // namespace platform
