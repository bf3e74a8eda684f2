// One HTTP GET of a JSON document, or of a body of bytes within limits of the caller's.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class AddressRule;

struct FetchOutcome {
  bool ok;
  nlohmann::json value;  // the parsed body, when ok
  std::string error;     // what went wrong, when not ok
};

// Fetches url with a client of its own and parses the body of a 2xx answer as one JSON value.
// The address and every redirect's must pass `addresses`. Blocks until done; calls from several
// threads at once are independent.
FetchOutcome fetch_json(const std::string& url, const AddressRule& addresses);

struct BodyLimits {
  std::size_t max_bytes;                // a larger body fails as it arrives
  std::chrono::milliseconds call_time;  // for the whole call, redirects and body included
  const AddressRule& addresses;         // where the address and every redirect's may go
  // Asked too for the first address and each redirect's; a refused one fails the call.
  std::function<bool(const std::string& url)> allows = {};
  // Set from another thread, ends the call within a second.
  const std::atomic<bool>* cancel = nullptr;
};

struct BodyOutcome {
  bool ok;
  std::string body;   // when ok
  std::string error;  // what went wrong, when not ok
};

// Fetches url as fetch_json does and answers the body of a 2xx answer as it is.
BodyOutcome fetch_body(const std::string& url, const BodyLimits& limits);
