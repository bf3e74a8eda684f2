/*
 * Turns address text into parsed, normalised parts and does the string work around one HTTP
 * exchange. http_get parses the first address, then each Location against the address that sent
 * it. The origin built here is what AddressRule compares and what decides whether credentials
 * travel on. Failures come back as values, with libcurl's reason as text.
 */
#include "net/http_address.h"

#include <algorithm>
#include <cctype>

#include "platform/text/ascii_case.h"
#include "platform/text/whole_number.h"

namespace {

// Copies libcurl's string and frees it; a part the address lacks gives nullopt, just as an error
// does.
std::optional<std::string> url_part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return std::nullopt;
  std::string result = text;
  curl_free(text);
  return result;
}

}  // namespace

std::variant<Address, std::string> parse_address(const std::string& text, const Address* base) {
  Address address;
  // Working on a duplicate lets libcurl resolve a relative reference while base stays unchanged.
  address.url.reset(base ? curl_url_dup(base->url.get()) : curl_url());
  if (!address.url) return std::string(curl_url_strerror(CURLUE_OUT_OF_MEMORY));
  // Without CURLU_GUESS_SCHEME an address with no scheme is an error instead of "http".
  const CURLUcode parsed = curl_url_set(address.url.get(), CURLUPART_URL, text.c_str(), 0);
  if (parsed != CURLUE_OK) return std::string(curl_url_strerror(parsed));
  address.scheme = url_part(address.url.get(), CURLUPART_SCHEME).value_or("");
  if (address.scheme != "http" && address.scheme != "https") {
    return std::string(curl_url_strerror(CURLUE_UNSUPPORTED_SCHEME));
  }
  address.text = url_part(address.url.get(), CURLUPART_URL).value_or(text);
  address.host = url_part(address.url.get(), CURLUPART_HOST).value_or("");
  std::ranges::transform(address.host, address.host.begin(),
                         [](unsigned char c) { return std::tolower(c); });
  const std::string port =
      url_part(address.url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).value_or("");
  address.port = static_cast<int>(parse_whole_number(port).value_or(0));
  address.origin = address.scheme + "://" + address.host + ":" + port;
  address.user = url_part(address.url.get(), CURLUPART_USER);
  address.password = url_part(address.url.get(), CURLUPART_PASSWORD);
  return address;
}

std::string without_credentials(std::string_view address) {
  const size_t scheme_end = address.find("://");
  const size_t authority = scheme_end == std::string_view::npos ? 0 : scheme_end + 3;
  const size_t authority_end = std::min(address.find_first_of("/?#", authority), address.size());
  const size_t at = address.substr(0, authority_end).rfind('@');
  if (at == std::string_view::npos || at < authority) return std::string(address);
  return std::string(address.substr(0, authority)) + std::string(address.substr(at + 1));
}

void carry_credentials(const Address& from, Address& to) {
  // Credentials written in the target itself win. Below, only the URL handle changes; to.user and
  // to.password stay empty.
  if (to.origin != from.origin || to.user || to.password) return;
  if (from.user) curl_url_set(to.url.get(), CURLUPART_USER, from.user->c_str(), 0);
  if (from.password) curl_url_set(to.url.get(), CURLUPART_PASSWORD, from.password->c_str(), 0);
}

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<std::string_view> header_value(std::string_view line, std::string_view name) {
  // The size test comes first because it keeps line[name.size()] in range.
  if (line.size() <= name.size() || line[name.size()] != ':' ||
      !platform::equal_ignoring_ascii_case(line.substr(0, name.size()), name)) {
    return std::nullopt;
  }
  constexpr std::string_view kBlanks = " \t\r\n";
  line.remove_prefix(name.size() + 1);
  const size_t start = line.find_first_not_of(kBlanks);
  // A header with a blank value gives an empty view, not nullopt; results point into the caller's
  // line.
  if (start == std::string_view::npos) return std::string_view();
  return line.substr(start, line.find_last_not_of(kBlanks) - start + 1);
}
