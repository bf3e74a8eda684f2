#include "net/stream_tap.h"

#include <string_view>

#include "net/address_rule.h"
#include "net/http_address.h"
#include "net/http_reason.h"
#include "net/http_request.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr std::string_view kStoppedReading = "the page stopped reading";

// "text/html" of "Text/HTML; charset=utf-8".
std::string media_type(std::string_view content_type) {
  content_type = content_type.substr(0, content_type.find(';'));
  const size_t last = content_type.find_last_not_of(" \t");
  std::string type(content_type.substr(0, last == std::string_view::npos ? 0 : last + 1));
  for (char& c : type) c = platform::ascii_lower(c);
  return type;
}

}  // namespace

// The way the answer's bytes reach the tap's buffer.
class StreamTapReceiver : public HttpReceiver {
 public:
  explicit StreamTapReceiver(StreamTap& tap) : tap_(tap) {}

  // A page instead of audio is refused before its body.
  std::optional<std::string> on_answer(const HttpAnswer& answer) override {
    if (answer.content_type && media_type(*answer.content_type) == "text/html") {
      return "not audio: text/html";
    }
    const std::lock_guard guard(tap_.lock_);
    tap_.content_type_ = answer.content_type;
    return std::nullopt;
  }

  std::optional<std::string> on_body(std::string_view bytes) override {
    const std::lock_guard guard(tap_.lock_);
    if (tap_.unread_.size() + bytes.size() > StreamTap::kMaxUnreadBytes) {
      return std::string(kStoppedReading);
    }
    // Only the first bytes after a take are news; the page takes the rest with them.
    const bool told = tap_.unread_.empty();
    tap_.unread_.append(bytes);
    if (told && tap_.on_news_) tap_.on_news_();
    return std::nullopt;
  }

 private:
  StreamTap& tap_;
};

std::variant<std::unique_ptr<StreamTap>, std::string> StreamTap::open(
    const std::string& url, const AddressRule& addresses, std::function<void()> on_news) {
  // A bad or refused address is told at once; its redirects are judged as they come.
  auto checked = checked_first_address(url, {.use = HttpUse::Stream, .addresses = addresses});
  if (auto* failure = std::get_if<std::string>(&checked)) return std::move(*failure);
  return std::unique_ptr<StreamTap>(new StreamTap(url, addresses, std::move(on_news)));
}

StreamTap::StreamTap(std::string url, const AddressRule& addresses, std::function<void()> on_news)
    : url_(std::move(url)), addresses_(addresses), on_news_(std::move(on_news)) {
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
  StreamTapReceiver receiver(*this);
  std::optional<std::string> error = http_get(
      url_, {.use = HttpUse::Stream, .addresses = addresses_, .cancel = &cancel_}, receiver);
  {
    const std::lock_guard guard(lock_);
    ended_ = true;
    error_ = cancel_ ? std::nullopt : std::move(error);  // closed: nobody reads how it ended
    if (on_news_) on_news_();
  }
  finished_ = true;
}
