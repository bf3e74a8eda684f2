// Reason phrases of HTTP status codes.
#pragma once

#include <string>
#include <string_view>

// The phrase registered for code in the IANA HTTP status code registry, or
// "<unknown status code>" for a code without one.
std::string_view http_reason_phrase(long code);

// "HTTP <code> <phrase>", e.g. "HTTP 404 Not Found": how a failed answer is told.
std::string http_status_text(long code);

// "<what> for url (<address>): <detail>", the form of every failure text about one address.
std::string url_failure_text(std::string_view what, std::string_view shown,
                             std::string_view detail);
