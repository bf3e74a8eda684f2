// The script the host puts into the main frame of every page: Qt's web channel client and a
// bootstrap that, on our own origin only, publishes window.__host and catches outside links.
#pragma once

#include <QString>
#include <string>

namespace platform {

// The name it goes by among the profile's and a page's scripts.
inline const QString kPageScriptName = QStringLiteral("host");

std::string make_page_script();

}  // namespace platform
