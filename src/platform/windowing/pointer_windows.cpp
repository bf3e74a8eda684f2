/*
 * Asks Windows for the live state of whichever physical button acts as primary.
 */
#include <windows.h>

#include "platform/windowing/pointer.h"

namespace platform {

bool primary_button_held() {
  const int button = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace platform
