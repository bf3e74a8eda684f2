/*
 * Looks up the process serving the pipe and lets it take the foreground; a failed lookup grants
 * nothing.
 */
#include <windows.h>

#include "platform/windowing/foreground.h"

namespace platform {

void let_running_copy_take_foreground(qintptr socket_descriptor) {
  ULONG running_copy = 0;
  if (GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socket_descriptor), &running_copy)) {
    AllowSetForegroundWindow(running_copy);
  }
}

}  // namespace platform
