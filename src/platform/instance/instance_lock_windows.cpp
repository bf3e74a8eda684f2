// Windows: a named pipe's name can be served by two servers at once, so the name alone does not
// decide which of two racing starts runs. A mutex of the session's namespace does: the system
// removes it with the last handle, so a crashed copy leaves nothing behind.
#include <windows.h>

#include "platform/instance/instance_lock.h"

namespace platform {

std::unique_ptr<InstanceLock> InstanceLock::try_take(const QString& name) {
  const QString mutex_name = QStringLiteral("Local\\") + name;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(mutex_name.utf16()));
  if (mutex == nullptr) {
    // The mutex exists but is not ours to open: a copy running elevated holds it, and its
    // default security lets no other token in. That copy runs; this one hands it the command.
    if (GetLastError() == ERROR_ACCESS_DENIED) return nullptr;
    // Without a mutex at all, the pipe's name decides alone.
    return std::unique_ptr<InstanceLock>(new InstanceLock(nullptr));
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(
      new InstanceLock(std::shared_ptr<void>(mutex, [](HANDLE handle) { CloseHandle(handle); })));
}

}  // namespace platform
