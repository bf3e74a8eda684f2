#include <windows.h>
// After windows.h, which it needs.
#include <shobjidl.h>

#include <string>

#include "platform/instance/process_identity.h"

namespace platform {

void set_process_identity(std::string_view identifier) {
  const std::wstring id(identifier.begin(), identifier.end());  // reverse-DNS: ASCII
  SetCurrentProcessExplicitAppUserModelID(id.c_str());
}

}  // namespace platform
