#include "net/stream_tap.h"

#include <curl/curl.h>

#include <array>
#include <string_view>

#include "net/http_address.h"
#include "net/http_reason.h"
#include "net/proxy_env.h"
#include "net/transfer.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr int kMaxRedirects = 10;
constexpr long kConnectTimeoutMs = 15'000;
// A stream has no end to wait for, so no time limit for the whole transfer: a server that goes
// quiet is caught by its pace instead.
constexpr long kLowSpeedBytesPerSecond = 1;
constexpr long kLowSpeedSeconds = 15;
constexpr std::string_view kStoppedReading = "the page stopped reading";

using Client = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// "text/html" of "Text/HTML; charset=utf-8".
std::string media_type(std::string_view content_type) {
  content_type = content_type.substr(0, content_type.find(';'));
  const size_t last = content_type.find_last_not_of(" \t");
  std::string type(content_type.substr(0, last == std::string_view::npos ? 0 : last + 1));
  for (char& c : type) c = platform::ascii_lower(c);
  return type;
}

}  // namespace

// What one request of the redirect chain has seen, and the way its bytes reach the tap.
struct StreamTapReceiver {
  StreamTapReceiver(StreamTap& receiving, CURL* handle) : tap(receiving), client(handle) {}

  StreamTap& tap;
  CURL* client;
  long status = 0;  // the final status, set once its headers are complete
  std::string location;
  std::optional<std::string> content_type;
  bool not_audio = false;
  bool overflowed = false;

  static size_t on_header(char* data, size_t size, size_t count, void* context) {
    auto& receiver = *static_cast<StreamTapReceiver*>(context);
    const std::string_view line(data, size * count);
    if (receiver.tap.cancel_) return 0;
    if (line.starts_with("HTTP/") || line.starts_with("ICY ")) {
      receiver.location.clear();  // an interim answer may come before the final one
      receiver.content_type.reset();
    } else if (const auto location = header_value(line, "location")) {
      receiver.location = *location;
    } else if (const auto type = header_value(line, "content-type")) {
      receiver.content_type = std::string(*type);
    } else if (line == "\r\n" || line == "\n") {
      return receiver.headers_complete() ? line.size() : 0;
    }
    return line.size();
  }

  static size_t on_body(char* data, size_t size, size_t count, void* context) {
    auto& receiver = *static_cast<StreamTapReceiver*>(context);
    if (receiver.tap.cancel_) return 0;
    bool told = false;
    {
      const std::lock_guard guard(receiver.tap.lock_);
      if (receiver.tap.unread_.size() + size * count > StreamTap::kMaxUnreadBytes) {
        receiver.overflowed = true;
        return 0;  // ends the transfer
      }
      // Only the first bytes after a take are news; the page takes the rest with them.
      told = receiver.tap.unread_.empty();
      receiver.tap.unread_.append(data, size * count);
      if (told && receiver.tap.on_news_) receiver.tap.on_news_();
    }
    return size * count;
  }

  // False ends the transfer before its body: a failure, a redirect or a page instead of audio.
  bool headers_complete() {
    long final_status = 0;
    curl_easy_getinfo(client, CURLINFO_RESPONSE_CODE, &final_status);
    if (final_status < 200) return true;  // an interim answer; the final one follows
    status = final_status;
    if (status >= 300) return false;
    if (content_type && media_type(*content_type) == "text/html") {
      not_audio = true;
      return false;
    }
    const std::lock_guard guard(tap.lock_);
    tap.content_type_ = content_type;
    return true;
  }
};

std::variant<std::unique_ptr<StreamTap>, std::string> StreamTap::open(
    const std::string& url, std::function<void()> on_news) {
  prepare_curl();
  const auto parsed = parse_address(url);
  if (const auto* reason = std::get_if<std::string>(&parsed)) {
    return url_failure_text("builder error", without_credentials(url), *reason);
  }
  return std::unique_ptr<StreamTap>(new StreamTap(url, std::move(on_news)));
}

StreamTap::StreamTap(std::string url, std::function<void()> on_news)
    : url_(std::move(url)), on_news_(std::move(on_news)) {
  thread_ = std::thread(&StreamTap::transfer, this);
}

StreamTap::~StreamTap() {
  close();
  thread_.join();
}

bool StreamTap::has_news() const {
  const std::lock_guard guard(lock_);
  return !unread_.empty() || ended_;
}

StreamTapTake StreamTap::take() {
  const std::lock_guard guard(lock_);
  StreamTapTake taken;
  taken.content_type = content_type_;
  if (!unread_.empty()) {
    taken.bytes.swap(unread_);
  } else if (ended_) {
    taken.ended = true;
    taken.error = error_;
  }
  return taken;
}

void StreamTap::close() {
  const std::lock_guard guard(lock_);
  on_news_ = nullptr;
  cancel_ = true;
}

void StreamTap::transfer() {
  std::optional<std::string> error = follow_redirects();
  {
    const std::lock_guard guard(lock_);
    ended_ = true;
    error_ = std::move(error);
    if (on_news_) on_news_();
  }
  finished_ = true;
}

// Redirects are followed here, as fetch_body does, so that each address gets the proxy of its
// own scheme.
std::optional<std::string> StreamTap::follow_redirects() {
  auto parsed = parse_address(url_);
  if (auto* reason = std::get_if<std::string>(&parsed)) return *reason;
  const Address first = std::move(std::get<Address>(parsed));
  const Address* address = &first;
  Address redirected;

  const Client client(curl_easy_init(), curl_easy_cleanup);
  if (!client) return "builder error: cannot create an HTTP client";
  std::array<char, CURL_ERROR_SIZE> error_buffer{};
  CURL* handle = client.get();
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer.data());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(handle, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, StreamTapReceiver::on_header);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, StreamTapReceiver::on_body);

  for (int redirects = 0;; ++redirects) {
    StreamTapReceiver receiver(*this, handle);
    const ProxySetting proxy = proxy_from_environment(address->scheme);
    // Set even when empty: an unset option would let libcurl read the environment by its own rules.
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.proxy.c_str());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, proxy.no_proxy.c_str());
    curl_easy_setopt(handle, CURLOPT_CURLU, address->url.get());
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &receiver);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &receiver);
    error_buffer[0] = '\0';
    const CURLcode result = run_transfer(handle, &cancel_);
    if (cancel_) return std::nullopt;  // closed: nobody reads how it ended
    const std::string detail =
        error_buffer[0] != '\0' ? error_buffer.data() : curl_easy_strerror(result);
    const std::string shown = without_credentials(address->text);
    if (receiver.overflowed) return std::string(kStoppedReading);
    if (receiver.status == 0) return url_failure_text("error sending request", shown, detail);
    if (is_followed_redirect(receiver.status) && !receiver.location.empty()) {
      const std::string follow_error = "error following redirect for url (" + shown + "): ";
      if (redirects == kMaxRedirects) return follow_error + "too many redirects";
      auto target = parse_address(receiver.location, address);
      if (const auto* reason = std::get_if<std::string>(&target)) return follow_error + *reason;
      redirected = std::move(std::get<Address>(target));
      carry_credentials(first, redirected);
      address = &redirected;
      continue;
    }
    if (receiver.status >= 300) return http_status_text(receiver.status);
    if (receiver.not_audio) return "not audio: " + media_type(*receiver.content_type);
    if (result != CURLE_OK) return url_failure_text("error reading response body", shown, detail);
    return std::nullopt;
  }
}
