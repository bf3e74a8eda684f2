#include "net/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <variant>

#include "net/address_rule.h"
#include "net/http_address.h"
#include "net/http_reason.h"
#include "net/proxy_env.h"
#include "net/transfer.h"
#include "platform/network/system_proxy.h"
#include "station_profile.h"

namespace {

constexpr int kMaxRedirects = 10;
constexpr long kConnectTimeoutMs = 15'000;
// A stream has no end to wait for, so no time limit for the whole transfer: a server that goes
// quiet is caught by its pace instead.
constexpr long kLowSpeedBytesPerSecond = 1;
constexpr long kLowSpeedSeconds = 15;

using Clock = std::chrono::steady_clock;
using Client = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// What one request of a call has seen, and where its answer goes.
struct Exchange {
  CURL* client;
  HttpReceiver& receiver;
  const std::atomic<bool>* cancel;
  const Address& address;
  const AddressRule& addresses;
  bool direct;                              // no proxy between us and the server
  long status = 0;                          // the final status, once its headers are complete
  std::string location;                     // of the latest answer
  std::optional<std::string> content_type;  // of the latest answer
  std::optional<std::string> refused;       // why the receiver or the address rule ended it
  std::optional<std::string> peer_refusal;  // why a connection was not made

  bool cancelled() const { return cancel != nullptr && cancel->load(); }
};

size_t on_header(char* data, size_t size, size_t count, void* context) {
  auto& exchange = *static_cast<Exchange*>(context);
  const std::string_view line(data, size * count);
  if (exchange.cancelled()) return 0;
  if (line.starts_with("HTTP/") || line.starts_with("ICY ")) {
    exchange.location.clear();  // an interim answer may come before the final one
    exchange.content_type.reset();
  } else if (const auto location = header_value(line, "location")) {
    exchange.location = *location;
  } else if (const auto type = header_value(line, "content-type")) {
    exchange.content_type = std::string(*type);
  } else if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_easy_getinfo(exchange.client, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200) return line.size();  // an interim answer; the final one follows
    exchange.status = status;
    // The body of a failure or of a redirect is never used: end the transfer before reading it.
    if (status >= 300) return 0;
    exchange.refused =
        exchange.receiver.on_answer({.shown_url = without_credentials(exchange.address.text),
                                     .content_type = exchange.content_type});
    if (exchange.refused) return 0;
  }
  return line.size();
}

size_t on_body(char* data, size_t size, size_t count, void* context) {
  auto& exchange = *static_cast<Exchange*>(context);
  if (exchange.cancelled()) return 0;
  exchange.refused = exchange.receiver.on_body(std::string_view(data, size * count));
  return exchange.refused ? 0 : size * count;
}

// Every connection is opened here, to the address the host name was resolved to, so that a name
// resolving to this computer or the local network is refused before a single byte goes there.
curl_socket_t open_socket(void* context, curlsocktype /*purpose*/, curl_sockaddr* target) {
  auto& exchange = *static_cast<Exchange*>(context);
  if (exchange.direct && !exchange.addresses.names(exchange.address)) {
    exchange.peer_refusal = AddressRule::peer_refusal(target->addr);
    if (exchange.peer_refusal) return CURL_SOCKET_BAD;
  }
  return socket(target->family, target->socktype, target->protocol);
}

// The proxy for `address`: the system's own setting where it keeps one, else the environment's.
std::string proxy_for(const Address& address) {
  if (auto system = platform::system_proxy_for(address.text)) return *system;
  return proxy_from_environment(address.scheme, address.host);
}

// Settings shared by every request of one call. Peer and host name verification are libcurl's
// defaults, and so is "Accept: */*".
void configure(CURL* client, HttpUse use, char* error_buffer, const curl_slist* icy_answers) {
  const std::string user_agent = host_user_agent();
  curl_easy_setopt(client, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(client, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(client, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(client, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(client, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
  // Windows' TLS checks revocation and, by default, fails when the answer cannot be had (behind a
  // captive portal or a proxy that does not pass it), where the engine goes on.
  curl_easy_setopt(client, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT));
  curl_easy_setopt(client, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(client, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(client, CURLOPT_USERAGENT, user_agent.c_str());  // libcurl keeps a copy
  curl_easy_setopt(client, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(client, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(client, CURLOPT_OPENSOCKETFUNCTION, open_socket);
  if (use == HttpUse::Stream) {
    curl_easy_setopt(client, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(client, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    // Every encoding this libcurl can decode is asked for, and decoded before the bytes are
    // handed on: a compressed stream is audio only once decoded.
    curl_easy_setopt(client, CURLOPT_ACCEPT_ENCODING, "");
    // Shoutcast servers begin their answer with "ICY 200 OK", which libcurl otherwise refuses.
    curl_easy_setopt(client, CURLOPT_HTTP200ALIASES, icy_answers);
  }
}

// The address's refusal by the address rule or by the caller, if any.
std::optional<std::string> refusal_of(const Address& address, const HttpGet& request) {
  if (auto refused = request.addresses.refusal(address)) return refused;
  if (request.caller_allows && !request.caller_allows(address.text)) {
    return "address refused by the caller";
  }
  return std::nullopt;
}

}  // namespace

std::variant<Address, std::string> checked_first_address(const std::string& url,
                                                         const HttpGet& request) {
  auto parsed = parse_address(url);
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    return url_failure_text("builder error", without_credentials(url), *reason);
  }
  if (auto refused = refusal_of(std::get<Address>(parsed), request)) {
    return url_failure_text("builder error", without_credentials(url), *refused);
  }
  return parsed;
}

std::string host_user_agent() {
  return std::string(station::kPackageName) + "/" + std::string(station::kVersion);
}

std::optional<std::string> http_get(const std::string& url, const HttpGet& request,
                                    HttpReceiver& receiver) {
  prepare_curl();
  auto checked = checked_first_address(url, request);
  if (auto* failure = std::get_if<std::string>(&checked)) return std::move(*failure);
  const Address first = std::move(std::get<Address>(checked));
  const Address* address = &first;
  Address redirected;

  const Client client(curl_easy_init(), curl_easy_cleanup);
  if (!client) return "builder error: cannot create an HTTP client";
  const HeaderList icy_answers(curl_slist_append(nullptr, "ICY 200 OK"), curl_slist_free_all);
  std::array<char, CURL_ERROR_SIZE> error_buffer{};
  configure(client.get(), request.use, error_buffer.data(), icy_answers.get());
  const bool limited = request.use == HttpUse::Document;
  const auto deadline = Clock::now() + request.call_time;

  // Redirects are followed here rather than by libcurl so that each address gets the proxy of
  // its own scheme (libcurl would keep the first one's) and passes the rules before it is opened.
  for (int redirects = 0;; ++redirects) {
    const std::string proxy = proxy_for(*address);
    Exchange exchange{.client = client.get(),
                      .receiver = receiver,
                      .cancel = request.cancel,
                      .address = *address,
                      .addresses = request.addresses,
                      .direct = proxy.empty(),
                      .status = 0,
                      .location = {},
                      .content_type = {},
                      .refused = {},
                      .peer_refusal = {}};
    // Set even when empty: an unset option would let libcurl read the environment by its own
    // rules.
    curl_easy_setopt(client.get(), CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(client.get(), CURLOPT_NOPROXY, "");
    if (limited) {
      const auto remaining =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      curl_easy_setopt(client.get(), CURLOPT_TIMEOUT_MS, std::max<long>(1, remaining));
    }
    curl_easy_setopt(client.get(), CURLOPT_CURLU, address->url.get());
    curl_easy_setopt(client.get(), CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(client.get(), CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(client.get(), CURLOPT_OPENSOCKETDATA, &exchange);
    error_buffer[0] = '\0';
    const CURLcode result = run_transfer(client.get(), request.cancel);

    const std::string shown = without_credentials(address->text);
    if (exchange.refused) return exchange.refused;
    std::string detail = error_buffer[0] != '\0' ? error_buffer.data() : curl_easy_strerror(result);
    if (exchange.status == 0) {
      if (exchange.peer_refusal) detail = *exchange.peer_refusal;
      return url_failure_text("error sending request", shown, detail);
    }
    // A redirect status without a Location is an answer like any other.
    if (is_followed_redirect(exchange.status) && !exchange.location.empty()) {
      const std::string follow_error = "error following redirect for url (" + shown + "): ";
      if (redirects == kMaxRedirects) return follow_error + "too many redirects";
      auto target = parse_address(exchange.location, address);
      if (const auto* reason = std::get_if<std::string>(&target)) return follow_error + *reason;
      redirected = std::move(std::get<Address>(target));
      if (auto refused = refusal_of(redirected, request)) return follow_error + *refused;
      carry_credentials(first, redirected);
      address = &redirected;
      continue;
    }
    if (exchange.status >= 300) return http_status_text(exchange.status);
    if (result != CURLE_OK) return url_failure_text("error reading response body", shown, detail);
    // The limit covers the whole call: a body that arrived on the last moment is not used.
    if (limited && Clock::now() >= deadline) {
      return url_failure_text("error reading response body", shown,
                              "operation timed out after " +
                                  std::to_string(request.call_time.count()) + " milliseconds");
    }
    return std::nullopt;
  }
}
