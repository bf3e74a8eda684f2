// Reason phrases of HTTP status codes.
#pragma once

#include <string_view>

// The phrase registered for code in the IANA HTTP status code registry, or
// "<unknown status code>" for a code without one.
std::string_view http_reason_phrase(long code);
