// The proxy the operating system's own settings give for an address, where the system keeps one
// (Windows' Internet Options, which the engine follows for the page): the host's requests then go
// the same way as the page's.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The proxy for `url` as libcurl takes it ("host:port"), an empty text for a direct connection, or
// nothing when the system has no proxy setting of its own (the environment's variables are then
// the setting, as on Linux desktops). May take a while when a configuration script is involved.
std::optional<std::string> system_proxy_for(const std::string& url);

}  // namespace platform
