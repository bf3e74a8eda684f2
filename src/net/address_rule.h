// Where the host's requests may go. The station decides many of the addresses the host opens (its
// remote configuration names the stream and the documents), so without this rule it could point
// every listener's machine at a service on the listener's own computer or local network, on any
// port, where the engine itself would refuse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http_address.h"

struct sockaddr;

class AddressRule {
 public:
  // `named_origins`: addresses whose scheme, host and port are the station profile's own; those
  // are reached wherever they are, the loopback included.
  explicit AddressRule(const std::vector<std::string>& named_origins);

  // Whether the profile names the address's origin.
  bool names(const Address& address) const;

  // Why no request may be sent to `address`, before its host is looked up: a port the engine
  // refuses, or a host that is written as a local address or names this computer. Nothing when it
  // may be.
  std::optional<std::string> refusal(const Address& address) const;

  // Why a direct connection for an address the profile does not name may not go to `peer`, the
  // address its host was resolved to: a loopback, private, link-local or otherwise non-public one.
  static std::optional<std::string> peer_refusal(const sockaddr& peer);

 private:
  std::vector<std::string> named_;  // origins, as Address::origin writes them
};

// The rule of the station this program is built for: the hosts of its profile.
const AddressRule& station_address_rule();
