// X11 window managers have no foreground lock to pass on: the running copy raises its own window.
#include "platform/windowing/foreground.h"

namespace platform {

void let_running_copy_take_foreground(qintptr /*socket_descriptor*/) {}

}  // namespace platform
