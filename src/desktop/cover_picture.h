// Which cover pictures the host hands to the desktop or fetches itself: those the page itself may
// load, by its own content policy. The station decides the addresses, so without this rule it
// could point every listener's machine at any host, the local network included.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bridge_protocol.h"

// A picture carried in its own address goes into every media-control signal and notification.
inline constexpr std::size_t kMaxDataPictureBytes = bridge::limit::kDataPictureBytes;

// Whether `address` is allowed by `sources` (the picture directive's sources: "https:",
// "data:", "http://asset.localhost", keywords such as "'self'"), a data: address only up to
// kMaxDataPictureBytes.
bool picture_allowed_by(std::string_view address, const std::vector<std::string>& sources);

// The same against the page's own picture sources, from the station's content policy.
bool picture_allowed(std::string_view address);
