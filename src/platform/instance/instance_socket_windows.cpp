// Windows: the running copy listens on a named pipe named after the user's SID (a user name can be
// renamed, and two accounts of different domains can share one), and each end of a connection
// checks the process at the other end by its token's user.
#include <windows.h>
// After windows.h, which they need.
#include <sddl.h>

#include <memory>
#include <string>

#include "platform/instance/instance_socket.h"

namespace platform {

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The SID of the user a process runs as, in binary form; empty when it cannot be read.
std::string user_of(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  const UniqueHandle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::string buffer(size, '\0');
  if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  return std::string(static_cast<const char*>(user->User.Sid), GetLengthSid(user->User.Sid));
}

QString sid_text(const std::string& sid) {
  if (sid.empty()) return {};
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(const_cast<char*>(sid.data()), &text)) return {};
  const QString result = QString::fromWCharArray(text);
  LocalFree(text);
  return result;
}

// The process at the other end of a connected pipe: the client when we serve, the server when we
// are the client. (Each call names the other end; asking for our own end's id answers ourselves.)
bool other_end_process(HANDLE pipe, ULONG& process_id) {
  DWORD flags = 0;
  if (!GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr)) return false;
  return (flags & PIPE_SERVER_END) != 0 ? GetNamedPipeClientProcessId(pipe, &process_id) != 0
                                        : GetNamedPipeServerProcessId(pipe, &process_id) != 0;
}

}  // namespace

std::optional<QString> instance_socket_name(const std::string& identifier) {
  const QString sid = sid_text(user_of(GetCurrentProcess()));
  if (sid.isEmpty()) return std::nullopt;
  return QString::fromStdString(identifier) + QStringLiteral("-instance-") + sid;
}

bool peer_is_this_user(qintptr socket_descriptor) {
  ULONG peer = 0;
  if (!other_end_process(reinterpret_cast<HANDLE>(socket_descriptor), peer)) return false;
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, peer));
  if (!process) return false;
  const std::string peer_user = user_of(process.get());
  return !peer_user.empty() && peer_user == user_of(GetCurrentProcess());
}

}  // namespace platform
