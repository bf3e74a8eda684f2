// fetch_body within a caller's limits, as the host fetches cover pictures: size, one deadline for
// the whole call, the addresses it may go to, and a cancel from another thread.
#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "fetch_test_fixture.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr std::size_t kLimit = 1000;

BodyLimits limits(const AddressRule& addresses, std::chrono::milliseconds call_time = 10s) {
  return {.max_bytes = kLimit,
          .call_time = call_time,
          .addresses = addresses,
          .allows = {},
          .cancel = nullptr};
}

class FetchBodyTest : public FetchTest {};

TEST_F(FetchBodyTest, AnswersTheBodyUpToTheLimitAndRefusesALargerOne) {
  for (const auto& [size, ok] : {std::pair{kLimit, true}, std::pair{kLimit + 1, false}}) {
    const std::string body(size, '\x89');
    const FetchTestServer server([&](const auto&) { return http_answer("200 OK", body); });
    const AddressRule addresses = server.addresses();
    const BodyOutcome outcome =
        fetch_body("http://" + server.authority() + "/art.png", limits(addresses));
    EXPECT_EQ(outcome.ok, ok) << size;
    if (ok) EXPECT_EQ(outcome.body, body);
    if (!ok) EXPECT_THAT(outcome.error, HasSubstr("response too large"));
  }
}

// A server that keeps sending, slowly, is never silent for long: only a deadline for the whole
// call ends it.
TEST_F(FetchBodyTest, EndsATricklingBodyAtTheCallsDeadline) {
  const FetchTestServer server(
      [](const auto&) { return http_answer("200 OK", std::string(500, 'x')); }, 20ms);
  const AddressRule addresses = server.addresses();
  const BodyOutcome outcome =
      fetch_body("http://" + server.authority() + "/art.png", limits(addresses, 300ms));
  EXPECT_FALSE(outcome.ok);
  EXPECT_THAT(outcome.error, HasSubstr("timed out"));
}

TEST_F(FetchBodyTest, GoesNowhereTheCallerRefuses) {
  const FetchTestServer target([](const auto&) { return http_answer("200 OK", "picture"); });
  const FetchTestServer redirecting([&](const auto&) {
    return "HTTP/1.1 302 Found\r\nLocation: http://" + target.authority() +
           "/art.png\r\nContent-Length: 0\r\n\r\n";
  });
  const AddressRule both({"http://" + target.authority(), "http://" + redirecting.authority()});
  BodyLimits only_the_first = limits(both);
  only_the_first.allows = [&](const std::string& url) {
    return url.find(redirecting.authority()) != std::string::npos;
  };
  const BodyOutcome redirected =
      fetch_body("http://" + redirecting.authority() + "/art.png", only_the_first);
  EXPECT_FALSE(redirected.ok);
  EXPECT_THAT(redirected.error, HasSubstr("refused"));

  BodyLimits none = limits(both);
  none.allows = [](const std::string&) { return false; };
  EXPECT_FALSE(fetch_body("http://" + target.authority() + "/art.png", none).ok);
  EXPECT_TRUE(target.requests().empty());
}

TEST_F(FetchBodyTest, EndsWhenCancelledFromAnotherThread) {
  const FetchTestServer server(
      [](const auto&) { return http_answer("200 OK", std::string(500, 'x')); }, 20ms);
  std::atomic<bool> cancel = false;
  const AddressRule addresses = server.addresses();
  BodyLimits cancellable = limits(addresses, 60s);
  cancellable.cancel = &cancel;
  auto outcome = std::async(std::launch::async, [&] {
    return fetch_body("http://" + server.authority() + "/art.png", cancellable);
  });
  std::this_thread::sleep_for(100ms);
  cancel = true;
  EXPECT_FALSE(outcome.get().ok);
}

}  // namespace
