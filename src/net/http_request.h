// One HTTP GET as every part of the host makes it: the client's settings, its proxy, its TLS
// options, the address rule and the redirects, written once for the JSON documents, the cover
// pictures and the stream taps.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "net/http_address.h"

class AddressRule;

// What the answer's body is: a document read whole within a time limit, or a live stream that
// lasts, may come compressed, and may come from a server that answers "ICY 200 OK".
enum class HttpUse { Document, Stream };

struct HttpGet {
  HttpUse use;
  // Where the first address and every redirect's may go.
  const AddressRule& addresses;
  // The caller's own narrower rule, asked after the address rule, if any.
  std::function<bool(const std::string& url)> caller_allows = {};
  // For a document: for the whole call, redirects and body included.
  std::chrono::milliseconds call_time{0};
  // Set from another thread, ends the call within a second.
  const std::atomic<bool>* cancel = nullptr;
};

// The head of a call's final answer, once its status is a success.
struct HttpAnswer {
  std::string shown_url;  // the address that answered, as a failure text may show it
  std::optional<std::string> content_type;
};

// Receives the final answer of a call. A reason either gives ends the call with that text.
class HttpReceiver {
 public:
  virtual ~HttpReceiver() = default;
  // Before the body.
  virtual std::optional<std::string> on_answer(const HttpAnswer& answer) = 0;
  // A piece of the body as it comes.
  virtual std::optional<std::string> on_body(std::string_view bytes) = 0;
};

// GETs `url`, following redirects, and hands a successful answer to `receiver`. Nothing once the
// whole body has come; otherwise what went wrong, in the client's words or the receiver's.
std::optional<std::string> http_get(const std::string& url, const HttpGet& request,
                                    HttpReceiver& receiver);

// The address of `url` when it may be asked for; otherwise why not (not an address, or refused by
// a rule), in the words a failed http_get gives. A caller that must answer at once asks this
// before it starts a call of its own.
std::variant<Address, std::string> checked_first_address(const std::string& url,
                                                         const HttpGet& request);

// The User-Agent every request of the host sends: the product and its version.
std::string host_user_agent();
