// The script the host puts into the main frame of every page: Qt's web channel client and a
// bootstrap that, on our own origin only, publishes window.__host and catches outside links.
#pragma once

#include <string>

namespace platform {

std::string make_page_script();

}  // namespace platform
