#include "net/fetch.h"

#include <string_view>

#include "net/http_reason.h"
#include "net/http_request.h"
#include "platform/text/limited_json.h"

namespace {

// Our documents are a few kilobytes; a larger body is refused as it arrives, before it can fill
// the memory of the host and of the page it would be handed to.
constexpr size_t kMaxBodyBytes = size_t{8} * 1024 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::chrono::milliseconds kCallTimeout{60'000};

FetchOutcome failure(std::string text) {
  return {.ok = false, .value = nullptr, .error = std::move(text)};
}

// Keeps the whole body, up to a limit.
class BodyReceiver : public HttpReceiver {
 public:
  explicit BodyReceiver(std::size_t max_bytes) : max_bytes_(max_bytes) {}

  std::optional<std::string> on_answer(const HttpAnswer& answer) override {
    shown_url_ = answer.shown_url;
    return std::nullopt;
  }

  std::optional<std::string> on_body(std::string_view bytes) override {
    if (bytes.size() > max_bytes_ - body_.size()) {
      return url_failure_text("error reading response body", shown_url_, "response too large");
    }
    body_.append(bytes);
    return std::nullopt;
  }

  std::string take() { return std::move(body_); }

 private:
  std::size_t max_bytes_;
  std::string shown_url_;
  std::string body_;
};

FetchOutcome decode_json(const std::string& body) {
  const std::string prefix = "error decoding response body: ";
  // The parser would skip a byte-order mark silently; a JSON text has none.
  if (body.starts_with(kByteOrderMark))
    return failure(prefix + "a byte-order mark before the value");
  auto parsed = parse_limited_json(body);
  if (auto* error = std::get_if<std::string>(&parsed)) return failure(prefix + *error);
  return {.ok = true, .value = std::move(std::get<nlohmann::json>(parsed)), .error = {}};
}

}  // namespace

BodyOutcome fetch_body(const std::string& url, const BodyLimits& limits) {
  BodyReceiver receiver(limits.max_bytes);
  const std::optional<std::string> failed = http_get(url,
                                                     {.use = HttpUse::Document,
                                                      .addresses = limits.addresses,
                                                      .caller_allows = limits.allows,
                                                      .call_time = limits.call_time,
                                                      .cancel = limits.cancel},
                                                     receiver);
  if (failed) return {.ok = false, .body = {}, .error = *failed};
  return {.ok = true, .body = receiver.take(), .error = {}};
}

FetchOutcome fetch_json(const std::string& url, const AddressRule& addresses) {
  BodyOutcome fetched = fetch_body(
      url, {.max_bytes = kMaxBodyBytes, .call_time = kCallTimeout, .addresses = addresses});
  if (!fetched.ok) return failure(std::move(fetched.error));
  return decode_json(fetched.body);
}
