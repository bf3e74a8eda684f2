/*
 * Picks a proxy from the environment and checks the host against the exception list.
 * proxy_from_environment looks for a candidate first and only then asks no_proxy_names, which
 * splits the list and compares each entry with the host, by address bits when the host is an IP
 * address and by domain suffix otherwise. Nothing is cached, so each call reads the environment
 * again.
 */
#include "net/proxy_env.h"

#include <curl/curl.h>  // the system's socket headers, as libcurl includes them on each system

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

#include "platform/text/ascii_case.h"
#include "platform/text/whole_number.h"

namespace {

std::string first_set(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

struct IpAddress {
  int family = 0;
  std::array<unsigned char, 16> bytes{};
  int bits = 0;  // of the whole address
};

// Tries IPv4, then IPv6; text that is neither leaves family at 0, which the callers take as "not
// an address".
IpAddress ip_address(std::string_view text) {
  IpAddress ip;
  const std::string terminated(text);
  if (inet_pton(AF_INET, terminated.c_str(), ip.bytes.data()) == 1) {
    ip.family = AF_INET;
    ip.bits = 32;
  } else if (inet_pton(AF_INET6, terminated.c_str(), ip.bytes.data()) == 1) {
    ip.family = AF_INET6;
    ip.bits = 128;
  }
  return ip;
}

// Whether `host` lies in "address[/bits]".
bool in_range(const IpAddress& host, std::string_view entry) {
  const size_t slash = entry.find('/');
  const IpAddress range = ip_address(entry.substr(0, slash));
  if (range.family != host.family) return false;
  int bits = range.bits;
  if (slash != std::string_view::npos) {
    const auto given = parse_whole_number(entry.substr(slash + 1));
    if (!given || *given < 0 || *given > range.bits) return false;
    bits = static_cast<int>(*given);
  }
  // Compares from the highest bit of each byte. With /12, byte 0 counts whole and byte 1 only
  // under masks 0x80 to 0x10: second bytes 16 and 31 agree, 16 and 32 do not. With /0 every
  // address of the family matches.
  for (int bit = 0; bit < bits; ++bit) {
    const int mask = 0x80 >> (bit % 8);
    if ((host.bytes[bit / 8] & mask) != (range.bytes[bit / 8] & mask)) return false;
  }
  return true;
}

bool names_domain(std::string_view entry, std::string_view host) {
  if (entry.starts_with('.')) entry.remove_prefix(1);
  if (entry.ends_with('.')) entry.remove_suffix(1);
  if (entry.empty() || entry.size() > host.size()) return false;
  const std::string_view tail = host.substr(host.size() - entry.size());
  // The tail must be the whole host or follow a dot: entry "b.c" matches "a.b.c" but not "ab.c".
  return platform::equal_ignoring_ascii_case(tail, entry) &&
         (tail.size() == host.size() || host[host.size() - entry.size() - 1] == '.');
}

}  // namespace

bool no_proxy_names(std::string_view no_proxy, std::string_view host) {
  if (no_proxy == "*") return true;
  // inet_pton takes an IPv6 address only without its brackets.
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (host.ends_with('.')) host.remove_suffix(1);
  const IpAddress ip = ip_address(host);
  constexpr std::string_view kApart = ", \t";
  for (size_t start = no_proxy.find_first_not_of(kApart); start != std::string_view::npos;) {
    // The last entry has no separator after it; min turns npos into the list's length, so the next
    // search finds nothing and the loop ends.
    const size_t end = std::min(no_proxy.find_first_of(kApart, start), no_proxy.size());
    const std::string_view entry = no_proxy.substr(start, end - start);
    if (ip.family != 0 ? in_range(ip, entry) : names_domain(entry, host)) return true;
    start = no_proxy.find_first_not_of(kApart, end);
  }
  return false;
}

std::string proxy_from_environment(std::string_view scheme, std::string_view host) {
  const bool secure = scheme == "https";
  std::string proxy = first_set({secure ? "HTTPS_PROXY" : "HTTP_PROXY",
                                 secure ? "https_proxy" : "http_proxy", "ALL_PROXY", "all_proxy"});
  if (proxy.empty() || no_proxy_names(first_set({"NO_PROXY", "no_proxy"}), host)) return {};
  return proxy;
}
