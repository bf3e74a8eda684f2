// Cancelling is for the end of the program and holds for good, so these tests run in a program
// of their own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "net/address_rule.h"
#include "net/fetch.h"
#include "net/transfer.h"

namespace {

using namespace std::chrono_literals;

// A host that accepts connections (the kernel completes them) and never answers.
class SilentHost {
 public:
  SilentHost() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 16);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentHost() { ::close(socket_); }
  SilentHost(const SilentHost&) = delete;
  SilentHost& operator=(const SilentHost&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

TEST(FetchCancel, EndsWaitingFetchesAtOnceAndRefusesLaterOnes) {
  const SilentHost host;
  const AddressRule addresses({host.url()});
  std::vector<std::future<FetchOutcome>> waiting;
  for (int i = 0; i < 3; ++i) {
    waiting.push_back(
        std::async(std::launch::async, [&] { return fetch_json(host.url(), addresses); }));
  }
  // Every fetch is past its connect and waits for an answer.
  std::this_thread::sleep_for(300ms);
  for (auto& fetch : waiting) ASSERT_EQ(fetch.wait_for(0ms), std::future_status::timeout);

  const auto cancelled_at = std::chrono::steady_clock::now();
  cancel_all_transfers();
  for (auto& fetch : waiting) {
    ASSERT_EQ(fetch.wait_for(2s), std::future_status::ready) << "a fetch still waits";
    const FetchOutcome outcome = fetch.get();
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("aborted"), std::string::npos) << outcome.error;
  }
  // Far below the one-second wake-up of an idle transfer: the wait was woken, not polled.
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled_at, 500ms);

  const FetchOutcome later = fetch_json(host.url(), addresses);
  EXPECT_FALSE(later.ok);
}

}  // namespace
