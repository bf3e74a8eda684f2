// POSIX: binding the socket's path already admits one server, so the lock is always had.
#include "platform/instance/instance_lock.h"

namespace platform {

std::unique_ptr<InstanceLock> InstanceLock::try_take(const QString& /*name*/) {
  return std::unique_ptr<InstanceLock>(new InstanceLock(nullptr));
}

}  // namespace platform
