// Addresses of HTTP requests as libcurl reads them, shared by every transfer the host makes.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// An absolute http or https address.
struct Address {
  UrlHandle url{nullptr, curl_url_cleanup};
  std::string text;
  std::string scheme;
  std::string host;                     // in lower case; an IPv6 address in brackets
  int port = 0;                         // the scheme's own when the address names none
  std::string origin;                   // scheme://host:port, where credentials may be sent
  std::optional<std::string> user;      // percent-encoded, as in the address
  std::optional<std::string> password;  // percent-encoded, as in the address
};

// An absolute address, or a reference relative to base such as a redirect's Location; otherwise
// libcurl's reason.
std::variant<Address, std::string> parse_address(const std::string& text,
                                                 const Address* base = nullptr);

// The address as it may appear in a failure text: any user name and password taken out. Works on
// text that is not a valid address too.
std::string without_credentials(std::string_view address);

// Credentials go on to a redirect target only on the same origin, as libcurl itself would do.
void carry_credentials(const Address& from, Address& to);

// The statuses whose Location is followed.
bool is_followed_redirect(long status);

// The value of a header line "<name>: <value>\r\n" with the given name (any case), if it is one.
std::optional<std::string_view> header_value(std::string_view line, std::string_view name);
