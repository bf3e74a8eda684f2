// The origins and schemes of the framework: where the embedded document is served from, and the
// reserved sources that the content policy names for assets and the command channel.
#pragma once

#include <QUrl>
#include <string_view>

namespace platform {

inline constexpr std::string_view kAppScheme = "app";
inline constexpr std::string_view kAppHost = "localhost";
inline constexpr std::string_view kAppOrigin = "app://localhost";

inline constexpr std::string_view kAssetScheme = "asset:";
inline constexpr std::string_view kAssetOrigin = "http://asset.localhost";
inline constexpr std::string_view kCommandChannelScheme = "ipc:";
inline constexpr std::string_view kCommandChannelOrigin = "http://ipc.localhost";

// app://localhost/<route>, e.g. "index.html#/mini".
QUrl app_url(std::string_view route);

// True only for addresses on our own origin, the one place our document lives.
bool is_app_origin(const QUrl& url);

}  // namespace platform
