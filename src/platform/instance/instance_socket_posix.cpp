#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <system_error>

#include "platform/files/app_data_dir.h"
#include "platform/instance/instance_socket.h"

namespace platform {

namespace {

// A real directory (not a link to one) owned by this user that nobody else may enter.
bool is_private_folder(const QString& path) {
  struct stat info {};
  if (lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

// A folder of the user's own data folder, made private: never the shared temporary folder, where
// another user could take every name first and so let two copies run on one profile.
std::optional<QString> private_data_folder(const std::string& identifier) {
  const std::optional<std::filesystem::path> data = app_data_dir(identifier);
  if (!data) return std::nullopt;
  std::error_code ignored;
  std::filesystem::create_directories(*data, ignored);
  const std::filesystem::path folder = *data / "instance";
  mkdir(folder.c_str(), 0700);  // may exist already
  const QString name = QString::fromStdString(folder.string());
  return is_private_folder(name) ? std::optional<QString>(name) : std::nullopt;
}

}  // namespace

std::optional<QString> instance_socket_name(const std::string& identifier) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && is_private_folder(runtime)) {
    return runtime + '/' + QString::fromStdString(identifier) + QStringLiteral(".instance");
  }
  // A short name in a folder of our own: socket addresses are limited to 107 bytes.
  const std::optional<QString> folder = private_data_folder(identifier);
  if (!folder) return std::nullopt;
  return *folder + QStringLiteral("/socket");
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
