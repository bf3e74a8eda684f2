#include <windows.h>

#include <QDir>
#include <string>

#include "platform/instance_socket.h"

namespace platform {

std::optional<QString> instance_socket_name(const std::string& identifier) {
  // Named pipes live in the session's own namespace; the server's access list (user access
  // only) keeps other users from connecting to it.
  QString user = qEnvironmentVariable("USERNAME");
  if (user.isEmpty()) user = QDir::home().dirName();
  return QString::fromStdString(identifier) + QStringLiteral("-instance-") + user;
}

bool peer_is_this_user(qintptr socket_descriptor) {
  // The server of a pipe that another user created first would not be ours: compare the
  // owner of the serving process with this process's user.
  ULONG server_process = 0;
  if (!GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socket_descriptor), &server_process)) {
    return false;
  }
  const auto user_of = [](HANDLE process, std::string& sid_text) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    const bool ok = GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    if (!ok) return false;
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    sid_text.assign(static_cast<const char*>(user->User.Sid), GetLengthSid(user->User.Sid));
    return true;
  };
  HANDLE server = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server_process);
  if (server == nullptr) return false;
  std::string server_user;
  std::string this_user;
  const bool known = user_of(server, server_user) && user_of(GetCurrentProcess(), this_user);
  CloseHandle(server);
  return known && server_user == this_user;
}

}  // namespace platform
