// Which of two copies starting at the same moment becomes the running one, where the local
// server's name does not decide it by itself (Windows: two servers may serve one pipe name).
#pragma once

#include <QString>
#include <memory>
#include <utility>

namespace platform {

class InstanceLock {
 public:
  // Held for as long as the returned lock lives; nothing when another copy holds it. Where the
  // system gives no lock, the lock is had and the socket's name decides alone.
  static std::unique_ptr<InstanceLock> try_take(const QString& name);

 private:
  explicit InstanceLock(std::shared_ptr<void> handle) : handle_(std::move(handle)) {}
  std::shared_ptr<void> handle_;  // the system's lock, released with it (none on POSIX)
};

}  // namespace platform
