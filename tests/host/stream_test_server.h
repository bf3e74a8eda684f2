// A local HTTP server for the stream tap tests: each connection gets a thread of its own, on
// which the test's script answers it as a live stream would, piece by piece.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class StreamConnection {
 public:
  StreamConnection(int socket, std::string head);

  const std::string& path() const { return path_; }  // of the request, e.g. "/live"
  const std::string& head() const { return head_; }  // the request line and headers as sent
  // False once the client has gone.
  bool send(std::string_view bytes);
  // True as soon as the client closes the connection; false when it still holds it after `within`.
  bool closed_by_client(std::chrono::milliseconds within);

 private:
  int socket_;
  std::string head_;
  std::string path_;
};

class StreamTestServer {
 public:
  using Script = std::function<void(StreamConnection&)>;

  explicit StreamTestServer(Script script);
  // Waits for the scripts still talking.
  ~StreamTestServer();
  StreamTestServer(const StreamTestServer&) = delete;
  StreamTestServer& operator=(const StreamTestServer&) = delete;

  std::string url(std::string_view path) const;  // "http://127.0.0.1:<port><path>"
  // True once as many connections as `count` have been answered and closed.
  bool wait_answered(int count, std::chrono::milliseconds within) const;

 private:
  void serve();
  void answer(int socket);

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex lock_;
  int answered_ = 0;
  std::vector<std::thread> connections_;
  std::thread thread_;
};

// "HTTP/1.1 <status>\r\n<headers>Connection: close\r\n\r\n": a head with no length, whose body
// lasts until the connection closes.
std::string stream_head(std::string_view status, std::string_view headers);
