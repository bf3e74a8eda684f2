// Where the running copy listens for later starts, and who is on the other end of the line.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>

namespace platform {

// The server name of the running copy for this user, in a place that only this user can enter;
// nothing when no such place can be had (the program then runs without a hand-over).
std::optional<QString> instance_socket_name(const std::string& identifier);

// True when the process at the other end of a connected local socket runs as this user.
bool peer_is_this_user(qintptr socket_descriptor);

}  // namespace platform
