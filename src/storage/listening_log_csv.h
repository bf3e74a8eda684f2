// The listening log as CSV text (RFC 4180) for a spreadsheet: a header row, then one row per entry
// in the order given, the time heard as local ISO 8601 text.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// The local time's offset from UTC at a moment given in milliseconds since 1970; the caller owns
// the time zone so that the text does not depend on the machine that runs the tests.
using UtcOffsetAt = std::function<std::chrono::seconds(std::int64_t moment_ms)>;

// entries: the log's entries as ListeningLog::newest_first() gives them.
std::string listening_log_csv(const nlohmann::json& entries, const UtcOffsetAt& utc_offset_at);
