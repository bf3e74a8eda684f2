#include "net/address_rule.h"

#include <curl/curl.h>  // the system's socket headers, as libcurl includes them on each system

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "station_profile.h"

namespace {

// The ports the engine refuses to connect to whatever the page asks (Chromium 102's restricted
// list): a request there could speak HTTP to a mail, file or chat service.
constexpr std::array kBlockedPorts = {
    1,    7,    9,    11,   13,   15,   17,   19,   20,   21,   22,   23,   25,   37,   42,   43,
    53,   69,   77,   79,   87,   95,   101,  102,  103,  104,  109,  110,  111,  113,  115,  117,
    119,  123,  135,  137,  139,  143,  161,  179,  389,  427,  465,  512,  513,  514,  515,  526,
    530,  531,  532,  540,  548,  554,  556,  563,  587,  601,  636,  993,  995,  1719, 1720, 1723,
    2049, 3659, 4045, 5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6697, 10080};

struct Range {
  std::uint32_t first;  // IPv4 address in host order
  int bits;
  std::string_view kind;
};

constexpr std::uint32_t ipv4(int a, int b, int c, int d) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(b) << 16) |
         (static_cast<std::uint32_t>(c) << 8) | static_cast<std::uint32_t>(d);
}

// Every IPv4 range that is not the public internet.
constexpr std::array kNonPublicV4 = {
    Range{ipv4(0, 0, 0, 0), 8, "a local"},           Range{ipv4(10, 0, 0, 0), 8, "a private"},
    Range{ipv4(100, 64, 0, 0), 10, "a private"},     Range{ipv4(127, 0, 0, 0), 8, "a loopback"},
    Range{ipv4(169, 254, 0, 0), 16, "a link-local"}, Range{ipv4(172, 16, 0, 0), 12, "a private"},
    Range{ipv4(192, 0, 0, 0), 24, "a reserved"},     Range{ipv4(192, 168, 0, 0), 16, "a private"},
    Range{ipv4(198, 18, 0, 0), 15, "a reserved"},    Range{ipv4(224, 0, 0, 0), 3, "a reserved"},
};

std::optional<std::string_view> v4_kind(std::uint32_t address) {
  for (const Range& range : kNonPublicV4) {
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - range.bits);
    if ((address & mask) == range.first) return range.kind;
  }
  return std::nullopt;
}

std::uint32_t v4_of(const unsigned char* bytes) {
  return ipv4(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// What kind of non-public address the 16 bytes are, or nothing for a public one.
std::optional<std::string_view> v6_kind(const unsigned char* address) {
  using Prefix = std::array<unsigned char, 12>;
  constexpr Prefix kMapped = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  constexpr Prefix kNat64 = {0, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0};
  constexpr Prefix kZeros = {};
  const auto starts_with = [address](const Prefix& prefix) {
    return std::equal(prefix.begin(), prefix.end(), address);
  };
  // An IPv4 address carried in IPv6 reaches that IPv4 address.
  if (starts_with(kMapped) || starts_with(kNat64)) return v4_kind(v4_of(address + 12));
  if (starts_with(kZeros)) {
    // "::" and "::1", and the old IPv4-compatible form.
    if (v4_of(address + 12) <= 1) return address[15] == 1 ? "a loopback" : "a local";
    return v4_kind(v4_of(address + 12)).value_or("a reserved");
  }
  if ((address[0] & 0xfe) == 0xfc) return "a private";
  if (address[0] == 0xfe && (address[1] & 0xc0) == 0x80) return "a link-local";
  if (address[0] == 0xfe && (address[1] & 0xc0) == 0xc0) return "a private";  // site-local
  if (address[0] == 0xff) return "a reserved";                                // multicast
  return std::nullopt;
}

std::string refused_as(std::string_view kind) {
  return "address refused: " + std::string(kind) + " address";
}

// The kind of a host written as an IP address, when it is not public.
std::optional<std::string_view> literal_kind(std::string host) {
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(AF_INET, host.c_str(), bytes.data()) == 1) return v4_kind(v4_of(bytes.data()));
  if (inet_pton(AF_INET6, host.c_str(), bytes.data()) == 1) return v6_kind(bytes.data());
  return std::nullopt;
}

// "localhost" and its subdomains are this computer whatever a resolver says.
bool names_this_computer(std::string_view host) {
  if (host.ends_with('.')) host.remove_suffix(1);
  return host == "localhost" || host.ends_with(".localhost");
}

}  // namespace

AddressRule::AddressRule(const std::vector<std::string>& named_origins) {
  for (const std::string& origin : named_origins) {
    auto parsed = parse_address(origin);
    if (const auto* address = std::get_if<Address>(&parsed)) named_.push_back(address->origin);
  }
}

bool AddressRule::names(const Address& address) const {
  return std::ranges::find(named_, address.origin) != named_.end();
}

std::optional<std::string> AddressRule::refusal(const Address& address) const {
  if (names(address)) return std::nullopt;
  if (std::ranges::find(kBlockedPorts, address.port) != kBlockedPorts.end()) {
    return "address refused: port " + std::to_string(address.port) + " is not for the web";
  }
  if (names_this_computer(address.host)) return refused_as("a loopback");
  if (const auto kind = literal_kind(address.host)) return refused_as(*kind);
  return std::nullopt;
}

std::optional<std::string> AddressRule::peer_refusal(const sockaddr& peer) {
  std::optional<std::string_view> kind;
  if (peer.sa_family == AF_INET) {
    sockaddr_in v4{};
    std::memcpy(&v4, &peer, sizeof v4);
    kind = v4_kind(ntohl(v4.sin_addr.s_addr));
  } else if (peer.sa_family == AF_INET6) {
    sockaddr_in6 v6{};
    std::memcpy(&v6, &peer, sizeof v6);
    kind = v6_kind(reinterpret_cast<const unsigned char*>(&v6.sin6_addr));
  } else {
    kind = "a non-IP";
  }
  if (kind) return refused_as(*kind);
  return std::nullopt;
}

const AddressRule& station_address_rule() {
  static const AddressRule rule(
      {std::string(station::kWebsite), std::string(station::kStreamingApi),
       std::string(station::kStreamProxy), std::string(station::kFontStyleSheets),
       std::string(station::kFontFiles)});
  return rule;
}
