// Proxy settings from the conventional environment variables.
#pragma once

#include <string>
#include <string_view>

struct ProxySetting {
  std::string proxy;     // empty: connect directly
  std::string no_proxy;  // hosts reached directly, in NO_PROXY's comma-separated form
};

// For an address of the given scheme ("http" or "https"): HTTP_PROXY or HTTPS_PROXY, else
// ALL_PROXY, and NO_PROXY; each upper-case name before its lower-case form, empty values unset.
ProxySetting proxy_from_environment(std::string_view scheme);
