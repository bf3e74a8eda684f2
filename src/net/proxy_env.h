// Proxy settings from the conventional environment variables, decided here rather than by libcurl
// so that the host knows whether a connection goes to the server itself or to a proxy.
#pragma once

#include <string>
#include <string_view>

// The proxy for an address of the given scheme ("http" or "https") and host, as libcurl takes it;
// empty: connect directly. HTTP_PROXY or HTTPS_PROXY, else ALL_PROXY, unless NO_PROXY names the
// host; each upper-case name before its lower-case form, empty values unset.
std::string proxy_from_environment(std::string_view scheme, std::string_view host);

// Whether a NO_PROXY list names `host` (an IPv6 address in brackets), as libcurl reads the list:
// "*" names every host; entries apart by commas or blanks; a name names itself and its
// subdomains, with or without a leading dot; an IP address names itself, with "/bits" a range.
bool no_proxy_names(std::string_view no_proxy, std::string_view host);
