// What fetch_json makes of the server's answers: statuses, bodies and redirects.
#include <unistd.h>

#include <string>

#include "case_name.h"
#include "fetch_test_fixture.h"
#include "loopback_socket.h"

namespace {

using nlohmann::json;
using testing::AllOf;
using testing::EndsWith;
using testing::Eq;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

constexpr size_t kLimit = 8 * 1024 * 1024;

// A JSON string of exactly `bytes` bytes, quotation marks included.
std::string json_string(size_t bytes) { return '"' + std::string(bytes - 2, 'x') + '"'; }

struct AnswerCase {
  std::string name;
  std::string response;  // raw bytes sent by the server
  testing::Matcher<FetchOutcome> outcome;
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class FetchAnswerTest : public FetchTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(FetchAnswerTest, AnswersWithTheParsedBodyOrAFailureText) {
  const std::string response = GetParam().response;
  const FetchTestServer server([&](const auto&) { return response; });
  EXPECT_THAT(fetch_json("http://" + server.authority() + "/doc", server.addresses()),
              GetParam().outcome);
}

const auto undecodable = FailsWith(StartsWith("error decoding response body: "));

INSTANTIATE_TEST_SUITE_P(
    Answers, FetchAnswerTest,
    testing::Values(
        AnswerCase{"200 null body", http_answer("200 OK", "null"), Succeeds(json())},
        AnswerCase{"200 text html with JSON",
                   http_answer("200 OK", R"({"a": [1, "x"]})", "Content-Type: text/html\r\n"),
                   Succeeds(json{{"a", {1, "x"}}})},
        AnswerCase{"trailing line breaks", http_answer("200 OK", "[1]\r\n\n"),
                   Succeeds(json::array({1}))},
        AnswerCase{"100 continue before the answer",
                   "HTTP/1.1 100 Continue\r\n\r\n" + http_answer("200 OK", "true"),
                   Succeeds(json(true))},
        AnswerCase{"depth 128 accepted", http_answer("200 OK", nested_arrays(128)),
                   Succeeds(json::parse(nested_arrays(128)))},
        AnswerCase{"depth 129 rejected", http_answer("200 OK", nested_arrays(129)), undecodable},
        AnswerCase{"objects count toward depth",
                   http_answer("200 OK", std::string(64, '[') + R"({"a":)" + std::string(64, '[') +
                                             std::string(64, ']') + "}" + std::string(64, ']')),
                   undecodable},
        AnswerCase{"second value after the first", http_answer("200 OK", "{} {}"), undecodable},
        AnswerCase{"invalid UTF 8 in a string", http_answer("200 OK", "\"\xff\""), undecodable},
        AnswerCase{"not JSON", http_answer("200 OK", "<html></html>"), undecodable},
        AnswerCase{"204 no content", "HTTP/1.1 204 No Content\r\n\r\n", undecodable},
        AnswerCase{"304 not modified", "HTTP/1.1 304 Not Modified\r\n\r\n",
                   FailsWith(Eq("HTTP 304 Not Modified"))},
        AnswerCase{"404 with a JSON body", http_answer("404 Not Found", R"({"a": 1})"),
                   FailsWith(Eq("HTTP 404 Not Found"))},
        AnswerCase{"500 body is not read",
                   "HTTP/1.1 500 Oops\r\nContent-Length: 1000\r\n\r\n{\"cut",
                   FailsWith(Eq("HTTP 500 Internal Server Error"))},
        AnswerCase{"418 has no registered phrase", http_answer("418 I'm a teapot", ""),
                   FailsWith(Eq("HTTP 418 <unknown status code>"))},
        AnswerCase{"599 has no registered phrase", http_answer("599 Whatever", ""),
                   FailsWith(Eq("HTTP 599 <unknown status code>"))},
        AnswerCase{"200 body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n[1",
                   FailsWith(StartsWith("error reading response body for url (http://"))},
        AnswerCase{"byte order mark refused", http_answer("200 OK", "\xEF\xBB\xBF{}"), undecodable},
        AnswerCase{"body of 8 MiB accepted", http_answer("200 OK", json_string(kLimit)),
                   Succeeds(json(std::string(kLimit - 2, 'x')))},
        AnswerCase{"body over 8 MiB refused", http_answer("200 OK", json_string(kLimit + 1)),
                   FailsWith(AllOf(StartsWith("error reading response body for url (http://"),
                                   EndsWith("): response too large")))},
        AnswerCase{"body without a length over 8 MiB refused",
                   "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + json_string(kLimit + 1),
                   FailsWith(EndsWith("): response too large"))}),
    CaseName());

TEST_F(FetchTest, FailureTextsNeverShowTheAddressesCredentials) {
  const FetchTestServer server(
      [](const auto&) { return "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n[1"; });
  const LoopbackListener closed = refusing_port();
  const std::string closed_authority = "127.0.0.1:" + std::to_string(closed.port);
  const AddressRule named({"http://" + server.authority(), "http://" + closed_authority});
  const std::vector<std::string> addresses{
      "http://listener:s3cret@" + server.authority() + "/doc",  // body cut short
      "http://listener:s3cret@" + closed_authority + "/doc",    // connection refused
      "http://listener:s3cret@127.0.0.1:25/doc",                // refused by the address rule
      "http://listener:s3cret@[::1/doc",                        // not an address
  };
  for (const std::string& address : addresses) {
    const FetchOutcome outcome = fetch_json(address, named);
    EXPECT_FALSE(outcome.ok) << address;
    EXPECT_THAT(outcome.error, Not(HasSubstr("s3cret"))) << address;
    EXPECT_THAT(outcome.error, Not(HasSubstr("listener"))) << address;
  }
  close(closed.socket);
}

struct RedirectCase {
  std::string name;
  std::string target;
  testing::Matcher<FetchOutcome> outcome;
  size_t requests;
  friend void PrintTo(const RedirectCase& c, std::ostream* os) { *os << c.name; }
};

class FetchRedirectTest : public FetchTest, public testing::WithParamInterface<RedirectCase> {};

// "/hop/<n>" redirects with 302 to "/hop/<n - 1>" and "/hop/0" answers "arrived";
// "/code/<status>" answers that status with a Location of "/hop/0"; "/bare" a 302 without one;
// "/ftp" a 302 to an ftp address.
std::string redirecting(const FetchTestServer::Request& request) {
  const std::string path = request.line.substr(4, request.line.rfind(' ') - 4);
  const auto redirect = [](const std::string& status, const std::string& location) {
    return http_answer(status, "", "Location: " + location + "\r\n");
  };
  if (path == "/hop/0") return http_answer("200 OK", R"("arrived")");
  if (path.starts_with("/hop/")) {
    return redirect("302 Found", "/hop/" + std::to_string(std::stoi(path.substr(5)) - 1));
  }
  if (path.starts_with("/code/")) return redirect(path.substr(6) + " Moved", "/hop/0");
  if (path == "/ftp") return redirect("302 Found", "ftp://127.0.0.1/doc");
  return http_answer("302 Found", "");
}

TEST_P(FetchRedirectTest, FollowsUpToTenRedirects) {
  const FetchTestServer server(redirecting);
  EXPECT_THAT(fetch_json("http://" + server.authority() + GetParam().target, server.addresses()),
              GetParam().outcome);
  EXPECT_EQ(server.requests().size(), GetParam().requests);
}

const auto arrived = Succeeds(json("arrived"));
const auto redirect_failed = [](const std::string& reason) {
  return FailsWith(
      AllOf(StartsWith("error following redirect for url (http://"), HasSubstr(reason)));
};

INSTANTIATE_TEST_SUITE_P(
    Redirects, FetchRedirectTest,
    testing::Values(RedirectCase{"10 redirects followed", "/hop/10", arrived, 11},
                    RedirectCase{"11 redirects fail", "/hop/11",
                                 redirect_failed("/hop/1): too many redirects"), 11},
                    RedirectCase{"301 followed", "/code/301", arrived, 2},
                    RedirectCase{"303 followed", "/code/303", arrived, 2},
                    RedirectCase{"307 followed", "/code/307", arrived, 2},
                    RedirectCase{"308 followed", "/code/308", arrived, 2},
                    RedirectCase{"300 not followed", "/code/300",
                                 FailsWith(Eq("HTTP 300 Multiple Choices")), 1},
                    RedirectCase{"302 without Location", "/bare", FailsWith(Eq("HTTP 302 Found")),
                                 1},
                    RedirectCase{"redirect to ftp refused", "/ftp", redirect_failed("/ftp): "), 1}),
    CaseName());

}  // namespace
