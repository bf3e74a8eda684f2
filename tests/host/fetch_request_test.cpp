// What fetch_json sends: headers, credentials, proxies, and nothing for a bad address.
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "fetch_test_fixture.h"
#include "loopback_socket.h"
#include "net/http_request.h"

namespace {

using testing::Contains;
using testing::Key;
using testing::Not;
using testing::Pair;
using testing::StartsWith;

std::string empty_object(const FetchTestServer::Request&) { return http_answer("200 OK", "{}"); }

TEST_F(FetchTest, SendsTheClientsDefaultHeadersAndTheProductsName) {
  const FetchTestServer server(empty_object);
  ASSERT_THAT(fetch_json("http://" + server.authority() + "/doc", server.addresses()),
              Succeeds(nlohmann::json::object()));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].line, "GET /doc HTTP/1.1");
  EXPECT_THAT(requests[0].headers, Contains(Pair("accept", "*/*")));
  EXPECT_THAT(requests[0].headers, Contains(Pair("user-agent", host_user_agent())));
  EXPECT_THAT(requests[0].headers, Not(Contains(Key("accept-encoding"))));
}

struct CredentialsCase {
  std::string name;
  std::string location;  // where "/first" redirects to
  bool forwarded;        // whether the redirected request carries the credentials
  friend void PrintTo(const CredentialsCase& c, std::ostream* os) { *os << c.name; }
};

class FetchCredentialsTest : public FetchTest,
                             public testing::WithParamInterface<CredentialsCase> {};

TEST_P(FetchCredentialsTest, SendsBasicAuthorizationOnlyToTheAddressesOrigin) {
  std::string location;
  const FetchTestServer server([&](const FetchTestServer::Request& request) {
    if (request.line.starts_with("GET /first ")) {
      return http_answer("302 Found", "", "Location: " + location + "\r\n");
    }
    return http_answer("200 OK", "{}");
  });
  location = with_server(GetParam().location, server);

  fetch_json(with_server("http://user:s%3Acret@{server}/first", server), server.addresses());

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto basic = Pair("authorization", "Basic dXNlcjpzOmNyZXQ=");  // user:s:cret
  EXPECT_THAT(requests[0].headers, Contains(basic));
  if (GetParam().forwarded) {
    EXPECT_THAT(requests[1].headers, Contains(basic));
  } else {
    EXPECT_THAT(requests[1].headers, Not(Contains(Key("authorization"))));
  }
}

INSTANTIATE_TEST_SUITE_P(Redirects, FetchCredentialsTest,
                         testing::Values(CredentialsCase{"same origin keeps them", "/second", true},
                                         CredentialsCase{"other host loses them",
                                                         "http://localhost:{port}/second", false}),
                         CaseName());

struct AddressCase {
  std::string name;
  std::string url;
  std::string error_start;
  friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

class FetchAddressTest : public FetchTest, public testing::WithParamInterface<AddressCase> {};

TEST_P(FetchAddressTest, FailsWithoutReachingTheServer) {
  const FetchTestServer server(empty_object);
  const LoopbackListener closed = refusing_port();
  const std::string closed_origin = "http://127.0.0.1:" + std::to_string(closed.port);
  const AddressRule addresses({"http://" + server.authority(), closed_origin});
  std::string url = with_server(GetParam().url, server);
  if (const size_t at = url.find("{closed}"); at != std::string::npos) {
    url.replace(at, 8, closed_origin);
  }
  const FetchOutcome outcome = fetch_json(url, addresses);
  close(closed.socket);
  EXPECT_THAT(outcome, FailsWith(StartsWith(with_server(GetParam().error_start, server))));
  EXPECT_TRUE(server.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FetchAddressTest,
    testing::Values(
        AddressCase{"bare host name", "velmirana.test", "builder error for url (velmirana.test): "},
        AddressCase{"host and port without scheme", "{server}/doc", "builder error for url ("},
        AddressCase{"ftp scheme", "ftp://{server}/doc", "builder error for url ("},
        AddressCase{"no host", "http://", "builder error for url (http://): "},
        AddressCase{"empty", "", "builder error for url (): "},
        AddressCase{"connection refused", "{closed}/doc",
                    "error sending request for url (http://"}),
    CaseName());

struct ProxyCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> environment;
  std::string url;
  std::string last_request_line;  // what the server saw last, as origin or as proxy
  friend void PrintTo(const ProxyCase& c, std::ostream* os) { *os << c.name; }
};

class FetchProxyTest : public FetchTest, public testing::WithParamInterface<ProxyCase> {};

// Answers as origin server and as proxy: "/to-https" redirects to an https address; a CONNECT
// for a tunnel is refused, which is enough to see that the proxy was asked.
std::string origin_or_proxy(const FetchTestServer::Request& request) {
  if (request.line.starts_with("CONNECT ")) return http_answer("403 Forbidden", "");
  if (request.line.find("/to-https ") != std::string::npos) {
    return http_answer("302 Found", "", "Location: https://secure.test/doc\r\n");
  }
  return http_answer("200 OK", "{}");
}

TEST_P(FetchProxyTest, UsesTheProxyOfTheAddressesScheme) {
  const FetchTestServer server(origin_or_proxy);
  for (const auto& [name, value] : GetParam().environment) {
    setenv(name.c_str(), with_server(value, server).c_str(), 1);
  }
  fetch_json(with_server(GetParam().url, server), server.addresses());
  const auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().line, GetParam().last_request_line);
}

// Port 1 refuses connections: a proxy there must not be used.
INSTANTIATE_TEST_SUITE_P(
    Environment, FetchProxyTest,
    testing::Values(ProxyCase{"HTTP_PROXY for http",
                              {{"HTTP_PROXY", "http://{server}"}},
                              "http://proxied.test/doc",
                              "GET http://proxied.test/doc HTTP/1.1"},
                    ProxyCase{"http_proxy for http",
                              {{"http_proxy", "{server}"}},
                              "http://proxied.test/doc",
                              "GET http://proxied.test/doc HTTP/1.1"},
                    ProxyCase{"ALL_PROXY for http",
                              {{"ALL_PROXY", "http://{server}"}},
                              "http://proxied.test/doc",
                              "GET http://proxied.test/doc HTTP/1.1"},
                    ProxyCase{"HTTPS_PROXY for https",
                              {{"HTTPS_PROXY", "http://{server}"}},
                              "https://secure.test/doc",
                              "CONNECT secure.test:443 HTTP/1.1"},
                    ProxyCase{"HTTPS_PROXY not for http",
                              {{"HTTPS_PROXY", "http://127.0.0.1:1"}},
                              "http://{server}/doc",
                              "GET /doc HTTP/1.1"},
                    ProxyCase{"HTTPS_PROXY after a redirect from http",
                              {{"HTTPS_PROXY", "http://{server}"}},
                              "http://{server}/to-https",
                              "CONNECT secure.test:443 HTTP/1.1"},
                    ProxyCase{"NO_PROXY honoured",
                              {{"HTTP_PROXY", "http://127.0.0.1:1"}, {"NO_PROXY", "127.0.0.1"}},
                              "http://{server}/doc",
                              "GET /doc HTTP/1.1"},
                    ProxyCase{"no_proxy honoured",
                              {{"HTTP_PROXY", "http://127.0.0.1:1"}, {"no_proxy", "127.0.0.1"}},
                              "http://{server}/doc",
                              "GET /doc HTTP/1.1"},
                    ProxyCase{"NO_PROXY for other hosts only",
                              {{"HTTP_PROXY", "http://{server}"}, {"NO_PROXY", "elsewhere.test"}},
                              "http://proxied.test/doc",
                              "GET http://proxied.test/doc HTTP/1.1"}),
    CaseName());

}  // namespace
