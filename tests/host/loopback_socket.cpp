/*
 * Opens IPv4 TCP sockets on loopback addresses for the tests' local servers and reads what clients
 * send to them. Both ways of opening share one path, which binds, listens if asked to, and then
 * learns the port. The descriptor passes to the caller, who has to close it.
 */
#include "loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

LoopbackListener bound_socket(const char* ip, bool listening) {
  LoopbackListener listener;
  listener.socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays zero, which lets the system pick a free one; getsockname below tells which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, ip, &address.sin_addr);
  socklen_t length = sizeof address;
  if (listener.socket < 0 ||
      bind(listener.socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      (listening && listen(listener.socket, 16) != 0) ||
      getsockname(listener.socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener.socket >= 0) close(listener.socket);
    throw std::runtime_error(std::string("cannot listen on ") + ip);
  }
  listener.port = ntohs(address.sin_port);
  return listener;
}

}  // namespace

LoopbackListener listen_on_loopback(const char* address) { return bound_socket(address, true); }

LoopbackListener refusing_port() { return bound_socket("127.0.0.1", false); }

int take_waiting_connections(const LoopbackListener& listener) {
  int count = 0;
  // With a timeout of zero the poll never waits, so the count covers connections already there.
  pollfd waiting{.fd = listener.socket, .events = POLLIN, .revents = 0};
  while (poll(&waiting, 1, 0) > 0) {
    const int connection = accept4(listener.socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) break;
    close(connection);
    ++count;
  }
  return count;
}

std::string read_request_head(int socket) {
  std::string head;
  char buffer[4096];
  // Searching all that has come finds a blank line split between two reads.
  while (head.find("\r\n\r\n") == std::string::npos) {
    const ssize_t received = recv(socket, buffer, sizeof buffer, 0);
    if (received <= 0) break;
    head.append(buffer, static_cast<size_t>(received));
  }
  return head;
}
