#include "fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>

#include "http_reason.h"
#include "platform/ascii_case.h"
#include "proxy_env.h"
#include "transfer.h"

namespace {

constexpr int kMaxRedirects = 10;
constexpr int kMaxNesting = 128;
constexpr long kConnectTimeoutMs = 15'000;
// Our documents are a few kilobytes; a larger body is refused as it arrives, before it can fill
// the memory of the host and of the page it would be handed to.
constexpr size_t kMaxBodyBytes = size_t{8} * 1024 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::chrono::milliseconds kCallTimeout{60'000};

using Clock = std::chrono::steady_clock;
using Client = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

FetchOutcome failure(std::string text) {
  return {.ok = false, .value = nullptr, .error = std::move(text)};
}

std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return std::nullopt;
  std::string result = text;
  curl_free(text);
  return result;
}

// An absolute http or https address as libcurl reads it.
struct Address {
  UrlHandle url{nullptr, curl_url_cleanup};
  std::string text;
  std::string scheme;
  std::string origin;                   // scheme://host:port, where credentials may be sent
  std::optional<std::string> user;      // percent-encoded, as in the address
  std::optional<std::string> password;  // percent-encoded, as in the address
};

// An absolute address, or a reference relative to base such as a redirect's Location.
std::variant<Address, std::string> parse_address(const std::string& text,
                                                 const Address* base = nullptr) {
  Address address;
  address.url.reset(base ? curl_url_dup(base->url.get()) : curl_url());
  if (!address.url) return std::string(curl_url_strerror(CURLUE_OUT_OF_MEMORY));
  // Without CURLU_GUESS_SCHEME an address with no scheme is an error instead of "http".
  const CURLUcode parsed = curl_url_set(address.url.get(), CURLUPART_URL, text.c_str(), 0);
  if (parsed != CURLUE_OK) return std::string(curl_url_strerror(parsed));
  address.scheme = url_part(address.url.get(), CURLUPART_SCHEME).value_or("");
  if (address.scheme != "http" && address.scheme != "https") {
    return std::string(curl_url_strerror(CURLUE_UNSUPPORTED_SCHEME));
  }
  address.text = url_part(address.url.get(), CURLUPART_URL).value_or(text);
  std::string host = url_part(address.url.get(), CURLUPART_HOST).value_or("");
  std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto port = url_part(address.url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  address.origin = address.scheme + "://" + host + ":" + port.value_or("");
  address.user = url_part(address.url.get(), CURLUPART_USER);
  address.password = url_part(address.url.get(), CURLUPART_PASSWORD);
  return address;
}

// The address as it may appear in a failure text: any user name and password taken out. Works on
// text that is not a valid address too.
std::string without_credentials(std::string_view address) {
  const size_t scheme_end = address.find("://");
  const size_t authority = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  const size_t authority_end = std::min(address.find_first_of("/?#", authority), address.size());
  const size_t at = address.substr(0, authority_end).rfind('@');
  if (at == std::string_view::npos || at < authority) return std::string(address);
  return std::string(address.substr(0, authority)) + std::string(address.substr(at + 1));
}

// Credentials go on to a redirect target only on the same origin, as libcurl itself would do.
void carry_credentials(const Address& from, Address& to) {
  if (to.origin != from.origin || to.user || to.password) return;
  if (from.user) curl_url_set(to.url.get(), CURLUPART_USER, from.user->c_str(), 0);
  if (from.password) curl_url_set(to.url.get(), CURLUPART_PASSWORD, from.password->c_str(), 0);
}

struct Response {
  CURL* client;
  std::size_t max_bytes;
  long status = 0;       // the final status, set once its headers are complete
  std::string location;  // the Location header of the latest answer
  std::string body;
  bool too_large = false;
};

// The value of a header line "<name>: <value>\r\n" with the given name, if it is one.
std::optional<std::string_view> header_value(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':' ||
      !platform::equal_ignoring_ascii_case(line.substr(0, name.size()), name)) {
    return std::nullopt;
  }
  constexpr std::string_view kBlanks = " \t\r\n";
  line.remove_prefix(name.size() + 1);
  const size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return std::string_view();
  return line.substr(start, line.find_last_not_of(kBlanks) - start + 1);
}

size_t on_header(char* data, size_t size, size_t count, void* context) {
  auto& response = *static_cast<Response*>(context);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    response.location.clear();  // an interim answer may come before the final one
  } else if (const auto location = header_value(line, "location")) {
    response.location = *location;
  } else if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_easy_getinfo(response.client, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200) return line.size();  // an interim answer; the final one follows
    response.status = status;
    // The body of a failure or of a redirect is never used: end the transfer before reading it.
    if (status >= 300) return 0;
  }
  return line.size();
}

size_t on_body(char* data, size_t size, size_t count, void* context) {
  auto& response = *static_cast<Response*>(context);
  if (size * count > response.max_bytes - response.body.size()) {
    response.too_large = true;
    return 0;  // ends the transfer
  }
  response.body.append(data, size * count);
  return size * count;
}

// Settings shared by every request of one call. Peer and host name verification are libcurl's
// defaults; no User-Agent, no Accept-Encoding and "Accept: */*" are too.
// "<what> for url (<address>): <detail>", the form of every failure text about one address.
std::string url_failure_text(std::string_view what, const std::string& shown,
                             std::string_view detail) {
  std::string text(what);
  text.append(" for url (").append(shown).append("): ").append(detail);
  return text;
}

void configure(CURL* client, char* error_buffer) {
  curl_easy_setopt(client, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(client, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(client, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(client, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(client, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
  curl_easy_setopt(client, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(client, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(client, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(client, CURLOPT_WRITEFUNCTION, on_body);
}

// Redirects are followed here rather than by libcurl so that each address gets the proxy of
// its own scheme: libcurl would keep the proxy chosen for the first one.
CURLcode perform(CURL* client, const Address& address, Clock::time_point deadline,
                 const std::atomic<bool>* cancel, Response& response) {
  const ProxySetting proxy = proxy_from_environment(address.scheme);
  // Set even when empty: an unset option would let libcurl read the environment by its own rules.
  curl_easy_setopt(client, CURLOPT_PROXY, proxy.proxy.c_str());
  curl_easy_setopt(client, CURLOPT_NOPROXY, proxy.no_proxy.c_str());
  const auto remaining =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  curl_easy_setopt(client, CURLOPT_TIMEOUT_MS, std::max<long>(1, remaining));
  curl_easy_setopt(client, CURLOPT_CURLU, address.url.get());
  curl_easy_setopt(client, CURLOPT_HEADERDATA, &response);
  curl_easy_setopt(client, CURLOPT_WRITEDATA, &response);
  return run_transfer(client, cancel);
}

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string status_text(long status) {
  return "HTTP " + std::to_string(status) + " " + std::string(http_reason_phrase(status));
}

struct NestingTooDeep {};

FetchOutcome decode_json(const std::string& body) {
  const auto limit_nesting = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    // depth counts the arrays and objects around the one being opened
    if (opens && depth >= kMaxNesting) throw NestingTooDeep{};
    return true;
  };
  const std::string prefix = "error decoding response body: ";
  // The parser would skip a byte-order mark silently; a JSON text has none.
  if (body.starts_with(kByteOrderMark))
    return failure(prefix + "a byte-order mark before the value");
  try {
    return {.ok = true, .value = nlohmann::json::parse(body, limit_nesting), .error = {}};
  } catch (const nlohmann::json::exception& error) {
    return failure(prefix + error.what());
  } catch (const NestingTooDeep&) {
    return failure(prefix + "nesting deeper than " + std::to_string(kMaxNesting) +
                   " arrays and objects");
  }
}

}  // namespace

BodyOutcome fetch_body(const std::string& url, const BodyLimits& limits) {
  static std::once_flag curl_ready;
  std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  const auto failed = [](std::string text) {
    return BodyOutcome{.ok = false, .body = {}, .error = std::move(text)};
  };
  const std::string refused = "address refused by the caller";

  auto parsed = parse_address(url);
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    return failed("builder error for url (" + without_credentials(url) + "): " + *reason);
  }
  const Address first = std::move(std::get<Address>(parsed));
  if (limits.allows && !limits.allows(first.text)) {
    return failed(url_failure_text("builder error", without_credentials(url), refused));
  }
  const Address* address = &first;
  Address redirected;

  const Client client(curl_easy_init(), curl_easy_cleanup);
  if (!client) return failed("builder error: cannot create an HTTP client");
  std::array<char, CURL_ERROR_SIZE> error_buffer{};
  configure(client.get(), error_buffer.data());
  const auto deadline = Clock::now() + limits.call_time;

  for (int redirects = 0;; ++redirects) {
    Response response{.client = client.get(),
                      .max_bytes = limits.max_bytes,
                      .status = 0,
                      .location = {},
                      .body = {},
                      .too_large = false};
    const CURLcode result = perform(client.get(), *address, deadline, limits.cancel, response);
    const std::string detail =
        error_buffer[0] != '\0' ? error_buffer.data() : curl_easy_strerror(result);
    const std::string shown = without_credentials(address->text);
    if (response.status == 0) {
      return failed(url_failure_text("error sending request", shown, detail));
    }
    // A redirect status without a Location is an answer like any other.
    if (is_followed_redirect(response.status) && !response.location.empty()) {
      const std::string follow_error = "error following redirect for url (" + shown + "): ";
      if (redirects == kMaxRedirects) return failed(follow_error + "too many redirects");
      auto target = parse_address(response.location, address);
      if (const auto* reason = std::get_if<std::string>(&target)) {
        return failed(follow_error + *reason);
      }
      redirected = std::move(std::get<Address>(target));
      if (limits.allows && !limits.allows(redirected.text)) return failed(follow_error + refused);
      carry_credentials(first, redirected);
      address = &redirected;
      continue;
    }
    if (response.status >= 300) return failed(status_text(response.status));
    if (response.too_large) {
      return failed(url_failure_text("error reading response body", shown, "response too large"));
    }
    if (result != CURLE_OK) {
      return failed(url_failure_text("error reading response body", shown, detail));
    }
    // The limit covers the whole call: a body that arrived on the last moment is not used.
    if (Clock::now() >= deadline) {
      return failed("error reading response body for url (" + shown +
                    "): operation timed out after " + std::to_string(limits.call_time.count()) +
                    " milliseconds");
    }
    return {.ok = true, .body = std::move(response.body), .error = {}};
  }
}

FetchOutcome fetch_json(const std::string& url) {
  BodyOutcome fetched =
      fetch_body(url, {.max_bytes = kMaxBodyBytes, .call_time = kCallTimeout, .allows = {}});
  if (!fetched.ok) return failure(std::move(fetched.error));
  return decode_json(fetched.body);
}
