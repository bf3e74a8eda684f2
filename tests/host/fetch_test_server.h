// A local HTTP server for the fetch tests.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/address_rule.h"

// Serves one connection at a time on 127.0.0.1 at a free port: reads a request's head, records
// it and sends back the raw bytes that the responder gives, then closes the connection.
class FetchTestServer {
 public:
  struct Request {
    std::string line;                            // e.g. "GET /doc HTTP/1.1"
    std::map<std::string, std::string> headers;  // names in lower case
  };
  using Responder = std::function<std::string(const Request&)>;

  // With `byte_pause`, the answer goes out one byte at a time, that long apart, as a server that
  // trickles does.
  explicit FetchTestServer(Responder responder,
                           std::chrono::milliseconds byte_pause = std::chrono::milliseconds(0));
  ~FetchTestServer();
  FetchTestServer(const FetchTestServer&) = delete;
  FetchTestServer& operator=(const FetchTestServer&) = delete;

  int port() const { return port_; }
  std::string authority() const;  // "127.0.0.1:<port>"
  // A rule that names this server, as "127.0.0.1" and as "localhost", as the station profile
  // names the station's own hosts.
  AddressRule addresses() const;
  std::vector<Request> requests() const;

 private:
  void serve();
  void answer(int connection);

  Responder responder_;
  std::chrono::milliseconds byte_pause_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  mutable std::mutex lock_;
  std::vector<Request> requests_;
  std::thread thread_;
};

// A complete answer with a Content-Length.
std::string http_answer(const std::string& status, const std::string& body,
                        const std::string& headers = "Content-Type: application/json\r\n");

// Replaces every "{server}" with the server's authority and every "{port}" with its port.
std::string with_server(std::string text, const FetchTestServer& server);
