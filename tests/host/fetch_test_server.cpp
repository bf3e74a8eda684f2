#include "fetch_test_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <thread>

#include "loopback_socket.h"

namespace {

FetchTestServer::Request parse_head(const std::string& head) {
  FetchTestServer::Request request;
  std::istringstream lines(head);
  std::getline(lines, request.line);
  if (request.line.ends_with('\r')) request.line.pop_back();
  for (std::string line; std::getline(lines, line) && line != "\r";) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t value_start = line.find_first_not_of(' ', colon + 1);
    const size_t value_end = line.find_last_not_of("\r ");
    request.headers[name] =
        value_start <= value_end ? line.substr(value_start, value_end - value_start + 1) : "";
  }
  return request;
}

}  // namespace

FetchTestServer::FetchTestServer(Responder responder, std::chrono::milliseconds byte_pause)
    : responder_(std::move(responder)), byte_pause_(byte_pause) {
  const LoopbackListener listener = listen_on_loopback();
  listener_ = listener.socket;
  port_ = listener.port;
  thread_ = std::thread(&FetchTestServer::serve, this);
}

FetchTestServer::~FetchTestServer() {
  stopping_ = true;
  shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept()
  thread_.join();
  close(listener_);
}

std::string FetchTestServer::authority() const { return "127.0.0.1:" + std::to_string(port_); }

AddressRule FetchTestServer::addresses() const {
  return AddressRule({"http://" + authority(), "http://localhost:" + std::to_string(port_)});
}

std::vector<FetchTestServer::Request> FetchTestServer::requests() const {
  const std::lock_guard guard(lock_);
  return requests_;
}

void FetchTestServer::serve() {
  while (!stopping_) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    close(connection);
  }
}

void FetchTestServer::answer(int connection) {
  const std::string head = read_request_head(connection);
  if (head.find("\r\n\r\n") == std::string::npos) return;  // the client gave up
  const Request request = parse_head(head);
  {
    const std::lock_guard guard(lock_);
    requests_.push_back(request);
  }
  const std::string response = responder_(request);
  const bool trickles = byte_pause_.count() > 0;
  for (size_t sent = 0; sent < response.size() && !stopping_;) {
    const size_t piece = trickles ? 1 : response.size() - sent;
    const ssize_t written = send(connection, response.data() + sent, piece, MSG_NOSIGNAL);
    if (written <= 0) return;  // the client stopped reading, as it may
    sent += static_cast<size_t>(written);
    if (trickles) std::this_thread::sleep_for(byte_pause_);
  }
}

std::string http_answer(const std::string& status, const std::string& body,
                        const std::string& headers) {
  return "HTTP/1.1 " + status + "\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string with_server(std::string text, const FetchTestServer& server) {
  const std::pair<std::string, std::string> replacements[] = {
      {"{server}", server.authority()}, {"{port}", std::to_string(server.port())}};
  for (const auto& [placeholder, value] : replacements) {
    for (size_t at; (at = text.find(placeholder)) != std::string::npos;) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}
