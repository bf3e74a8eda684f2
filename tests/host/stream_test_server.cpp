/*
 * Answers HTTP requests on a loopback socket from a script. One thread accepts connections and
 * starts another for each, which reads the request head, runs the script, closes the socket and
 * raises the count that wait_answered polls. That count is shared under lock_; the list of
 * connection threads belongs to the accepting thread until the destructor has joined it.
 */
#include "stream_test_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "loopback_socket.h"

StreamConnection::StreamConnection(int socket, std::string head)
    : socket_(socket), head_(std::move(head)) {
  // "GET /path HTTP/1.1"
  const size_t path_start = head_.find(' ') + 1;
  // In "GET /live HTTP/1.1" the path starts at 4 and the next space is at 9, which gives the 5
  // characters "/live".
  path_ = head_.substr(path_start, head_.find(' ', path_start) - path_start);
}

bool StreamConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // May take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished client into
    // an error return instead of a SIGPIPE that would end the test program.
    const ssize_t written = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool StreamConnection::closed_by_client(std::chrono::milliseconds within) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
    // A timeout or an interrupted wait goes round again, where the time left decides.
    if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    char byte = 0;
    // Readable can mean data or the end: a byte from the client is dropped, while 0 or an error
    // means it has gone.
    if (recv(socket_, &byte, 1, 0) <= 0) return true;
  }
}

StreamTestServer::StreamTestServer(Script script) : script_(std::move(script)) {
  const LoopbackListener listener = listen_on_loopback();
  listener_ = listener.socket;
  port_ = listener.port;
  // Started last, since serve uses the listener at once.
  thread_ = std::thread(&StreamTestServer::serve, this);
}

StreamTestServer::~StreamTestServer() {
  shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept()
  thread_.join();
  // serve adds to this list, so it may be walked only after its thread is joined.
  for (std::thread& connection : connections_) connection.join();
  close(listener_);
}

std::string StreamTestServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

bool StreamTestServer::wait_answered(int count, std::chrono::milliseconds within) const {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    {
      const std::lock_guard guard(lock_);
      if (answered_ >= count) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void StreamTestServer::serve() {
  for (;;) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;  // shut down
    connections_.emplace_back(&StreamTestServer::answer, this, socket);
  }
}

void StreamTestServer::answer(int socket) {
  StreamConnection connection(socket, read_request_head(socket));
  script_(connection);
  close(socket);
  const std::lock_guard guard(lock_);
  ++answered_;
}

std::string stream_head(std::string_view status, std::string_view headers) {
  return "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headers) +
         "Connection: close\r\n\r\n";
}
