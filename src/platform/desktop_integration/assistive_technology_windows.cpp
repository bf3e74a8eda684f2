// On Windows a running screen reader says so in the system's settings (SPI_GETSCREENREADER).
#include <windows.h>

#include "platform/desktop_integration/assistive_technology.h"

namespace platform {

bool assistive_technology_running() {
  BOOL running = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) != 0 && running != FALSE;
}

}  // namespace platform
