#include "platform/network/system_proxy.h"

namespace platform {

// Linux and other Unix desktops hand their proxy setting to programs in the environment.
std::optional<std::string> system_proxy_for(const std::string& /*url*/) { return std::nullopt; }

}  // namespace platform
