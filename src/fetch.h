// One HTTP GET of a JSON document.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

struct FetchOutcome {
  bool ok;
  nlohmann::json value;  // the parsed body, when ok
  std::string error;     // what went wrong, when not ok
};

// Fetches url with a client of its own and parses the body of a 2xx answer as one JSON value.
// Blocks until done; calls from several threads at once are independent.
FetchOutcome fetch_json(const std::string& url);
