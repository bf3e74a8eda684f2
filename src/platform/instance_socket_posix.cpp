#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "platform/instance_socket.h"

namespace platform {

namespace {

// Tries made for a folder of our own in the shared temporary folder: another user may have taken
// the first names, and every copy of ours walks the same names in the same order.
constexpr int kPrivateFolderTries = 8;

// A real directory (not a link to one) owned by this user that nobody else may enter.
bool is_private_folder(const QString& path) {
  struct stat info {};
  if (lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

std::optional<QString> private_folder(const std::string& identifier) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && is_private_folder(runtime)) return runtime;
  const QString base =
      QDir::tempPath() + '/' + QString::fromStdString(identifier) + '-' + QString::number(getuid());
  for (int attempt = 0; attempt < kPrivateFolderTries; ++attempt) {
    const QString folder = attempt == 0 ? base : base + '-' + QString::number(attempt);
    mkdir(QFile::encodeName(folder).constData(), 0700);  // may exist already
    if (is_private_folder(folder)) return folder;
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> instance_socket_name(const std::string& identifier) {
  const std::optional<QString> folder = private_folder(identifier);
  if (!folder) return std::nullopt;
  return *folder + '/' + QString::fromStdString(identifier) + QStringLiteral(".instance");
}

bool peer_is_this_user(qintptr socket_descriptor) {
#ifdef SO_PEERCRED
  struct ucred peer {};
  socklen_t size = sizeof peer;
  if (getsockopt(int(socket_descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == getuid();
#else
  uid_t uid = 0;
  gid_t gid = 0;
  if (getpeereid(int(socket_descriptor), &uid, &gid) != 0) return false;
  return uid == getuid();
#endif
}

}  // namespace platform
