#include "net/fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "net/http_address.h"
#include "net/http_reason.h"
#include "net/proxy_env.h"
#include "net/transfer.h"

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

FetchOutcome failure(std::string text) {
  return {.ok = false, .value = nullptr, .error = std::move(text)};
}

struct Response {
  CURL* client;
  std::size_t max_bytes;
  long status = 0;       // the final status, set once its headers are complete
  std::string location;  // the Location header of the latest answer
  std::string body;
  bool too_large = false;
};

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
  prepare_curl();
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
    if (response.status >= 300) return failed(http_status_text(response.status));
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
