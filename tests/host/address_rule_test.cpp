// Where the host's requests may go: the rule's decisions over written addresses and over the
// addresses a host name resolved to, and requests that the rule stops before any connection.
#include "net/address_rule.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "fetch_test_fixture.h"
#include "loopback_socket.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// One written address and the exact refusal expected for it. PrintTo makes a failure show the
// case's name instead of the raw bytes of the struct.
struct TargetCase {
  std::string name;
  std::string url;
  std::optional<std::string> refusal;  // nothing: allowed
  friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class AddressRuleTargetTest : public testing::TestWithParam<TargetCase> {};

// The test build's station profile names http://127.0.0.1:47810 for every host.
TEST_P(AddressRuleTargetTest, RefusesWhatTheEngineWouldAndTheLocalNetworkTheProfileDoesNotName) {
  // Addresses that are to be refused must still parse: the refusal is a separate decision on the
  // parsed form. The assertion also keeps std::get from throwing on the other alternative.
  const auto parsed = parse_address(GetParam().url);
  ASSERT_TRUE(std::holds_alternative<Address>(parsed));
  EXPECT_EQ(station_address_rule().refusal(std::get<Address>(parsed)), GetParam().refusal);
}

// The target and peer tests compare the whole refusal text, so a change of wording in the rule
// shows up here.
const std::string kLoopback = "address refused: a loopback address";
const std::string kPrivate = "address refused: a private address";
const std::string kLinkLocal = "address refused: a link-local address";

INSTANTIATE_TEST_SUITE_P(
    Targets, AddressRuleTargetTest,
    testing::Values(
        TargetCase{"the profiles own host", "http://127.0.0.1:47810/api/nowplaying", {}},
        TargetCase{"a public name", "http://radio.example.test/listen", {}},
        TargetCase{"a public name on another port", "https://radio.example.test:8443/a", {}},
        TargetCase{"a public address", "http://93.184.216.34/", {}},
        TargetCase{"port 25", "http://radio.example.test:25/",
                   "address refused: port 25 is not for the web"},
        TargetCase{"port 6000", "http://radio.example.test:6000/",
                   "address refused: port 6000 is not for the web"},
        TargetCase{"the profiles host on another port", "http://127.0.0.1:47811/", kLoopback},
        TargetCase{"another loopback address", "http://127.0.0.2:80/", kLoopback},
        TargetCase{"IPv4 in IPv6", "http://[::ffff:127.0.0.1]:47810/", kLoopback},
        TargetCase{"a whole number", "http://2130706433:47810/", {}},  // 127.0.0.1:47810 itself
        TargetCase{"a whole number elsewhere", "http://2130706433/", kLoopback},
        TargetCase{"IPv6 loopback", "http://[::1]:47810/", kLoopback},
        TargetCase{"localhost", "http://LOCALHOST.:47810/", kLoopback},
        TargetCase{"link-local", "http://169.254.169.254/latest", kLinkLocal},
        TargetCase{"IPv6 link-local", "http://[fe80::1]/", kLinkLocal},
        TargetCase{"private 10", "http://10.0.0.1/", kPrivate},
        TargetCase{"private 192.168", "http://192.168.1.1:8080/", kPrivate},
        TargetCase{"IPv6 unique local", "http://[fd12::1]/", kPrivate}),
    CaseName());

struct PeerCase {
  std::string address;
  std::optional<std::string> refusal;
};

TEST(AddressRulePeer, RefusesEveryNonPublicAddressANameResolvesTo) {
  const PeerCase cases[] = {
      {"8.8.8.8", {}},
      {"2606:4700::1111", {}},
      {"::ffff:8.8.8.8", {}},
      {"127.0.0.1", kLoopback},
      {"127.1.2.3", kLoopback},
      {"::1", kLoopback},
      {"10.1.2.3", kPrivate},
      {"172.16.0.1", kPrivate},
      {"192.168.0.1", kPrivate},
      {"100.64.0.1", kPrivate},
      {"::ffff:10.0.0.1", kPrivate},
      {"fc00::1", kPrivate},
      {"169.254.1.1", kLinkLocal},
      {"fe80::1", kLinkLocal},
      {"0.0.0.0", "address refused: a local address"},
      {"::", "address refused: a local address"},
  };
  for (const PeerCase& peer : cases) {
    // The storage is large and aligned enough for either family, and both pointers view the same
    // bytes; zeroing it leaves the port and the other unused fields at 0.
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, peer.address.c_str(), &v4->sin_addr) == 1) {
      v4->sin_family = AF_INET;
    } else {
      ASSERT_EQ(inet_pton(AF_INET6, peer.address.c_str(), &v6->sin6_addr), 1) << peer.address;
      v6->sin6_family = AF_INET6;
    }
    EXPECT_EQ(AddressRule::peer_refusal(*reinterpret_cast<sockaddr*>(&storage)), peer.refusal)
        << peer.address;
  }
}

// A URL that leads to a listener on this computer, directly or by a redirect, and the start of the
// error, which tells at which stage the fetch stopped.
struct ReachCase {
  std::string name;
  std::string listen_on;  // the loopback address of the listener that must see no connection
  std::string url;  // "{listener}": the listener's port; "{server}": the named server's authority
  std::string error_start;
  friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
};

// FetchTest is also used without parameters further down, so the parameter interface is added here
// and not in the fixture itself.
class FetchAddressRuleTest : public FetchTest, public testing::WithParamInterface<ReachCase> {};

// The server the profile names redirects "/to?<address>" there.
std::string redirect_to_query(const FetchTestServer::Request& request) {
  const size_t query = request.line.find('?');
  const std::string target = request.line.substr(query + 1, request.line.rfind(' ') - query - 1);
  return http_answer("302 Found", "", "Location: " + target + "\r\n");
}

// An error alone would not prove that nothing was contacted, so a real listener waits at the
// target and its queue of connections is checked afterwards.
TEST_P(FetchAddressRuleTest, NeverConnects) {
  const FetchTestServer named(redirect_to_query);
  const LoopbackListener listener = listen_on_loopback(GetParam().listen_on.c_str());
  std::string url = with_server(GetParam().url, named);
  // The placeholder is 10 characters long. A case without it would make replace throw, as find
  // would return npos.
  url.replace(url.find("{listener}"), 10, std::to_string(listener.port));

  const FetchOutcome outcome = fetch_json(url, named.addresses());

  // The start tells the stage and the second check the reason, so an unrelated failure at the same
  // stage does not pass.
  EXPECT_THAT(outcome, FailsWith(StartsWith(GetParam().error_start)));
  EXPECT_THAT(outcome, FailsWith(HasSubstr("address refused: a loopback address")));
  EXPECT_EQ(take_waiting_connections(listener), 0);
  close(listener.socket);
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, FetchAddressRuleTest,
    testing::Values(
        ReachCase{"redirect to another port", "127.0.0.1",
                  "http://{server}/to?http://127.0.0.1:{listener}/", "error following redirect"},
        ReachCase{"redirect to another loopback address", "127.0.0.2",
                  "http://{server}/to?http://127.0.0.2:{listener}/", "error following redirect"},
        ReachCase{"another loopback address", "127.0.0.2", "http://127.0.0.2:{listener}/",
                  "builder error"},
        ReachCase{"IPv4 in IPv6", "127.0.0.1", "http://[::ffff:127.0.0.1]:{listener}/",
                  "builder error"},
        ReachCase{"a whole number", "127.0.0.1", "http://2130706433:{listener}/", "builder error"}),
    CaseName());

// A name that resolves to this computer is caught where the connection is opened.
TEST_F(FetchTest, NeverConnectsToWhereANameResolvesOnThisComputer) {
  // The last byte stays zero, so a cut-off name is still terminated.
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) GTEST_SKIP() << name << " does not resolve";
  // The address is copied out because freeaddrinfo releases the list it lies in.
  const auto resolved = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &resolved, text, sizeof text);
  if ((ntohl(resolved.s_addr) >> 24) != 127) GTEST_SKIP() << name << " is not on the loopback";
  const LoopbackListener listener = listen_on_loopback(text);

  // The URL holds a name and no number, so the refusal can come only after resolving. That is why
  // the error starts with sending the request and not with building it.
  const FetchOutcome outcome = fetch_json(
      "http://" + std::string(name) + ":" + std::to_string(listener.port) + "/", AddressRule({}));

  EXPECT_THAT(outcome, FailsWith(AllOf(StartsWith("error sending request"),
                                       HasSubstr("address refused: a loopback address"))));
  EXPECT_EQ(take_waiting_connections(listener), 0);
  close(listener.socket);
}

}  // namespace
