// The origin the embedded document is served from. (The reserved sources for assets and the
// command channel are named in content-policy.json, the one place they are used.)
#pragma once

#include <QUrl>
#include <string_view>

namespace platform {

inline constexpr std::string_view kAppScheme = "app";
inline constexpr std::string_view kAppHost = "localhost";
inline constexpr std::string_view kAppOrigin = "app://localhost";

// app://localhost/<route>, e.g. "index.html#/mini".
QUrl app_url(std::string_view route);

// True only for addresses on our own origin, the one place our document lives.
bool is_app_origin(const QUrl& url);

}  // namespace platform
