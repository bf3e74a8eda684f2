#include "content_policy.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/app_origin.h"

namespace {

// "scheme://host[:port]" of an address.
std::string origin_of(std::string_view address) {
  const std::size_t authority = address.find("://");
  if (authority == std::string_view::npos) return std::string(address);
  return std::string(address.substr(0, address.find('/', authority + 3)));
}

// The plain-http form of an origin; the streaming server is reached over both.
std::string http_form(const std::string& origin) {
  constexpr std::string_view kHttps = "https://";
  return origin.starts_with(kHttps) ? "http://" + origin.substr(kHttps.size()) : origin;
}

std::string directive(std::string_view name, std::initializer_list<std::string_view> sources) {
  std::vector<std::string_view> unique;
  std::string text(name);
  for (const std::string_view source : sources) {
    if (std::find(unique.begin(), unique.end(), source) != unique.end()) continue;
    unique.push_back(source);
    text += ' ';
    text += source;
  }
  return text + ';';
}

}  // namespace

std::string compose_content_policy(const StationHosts& hosts) {
  const std::string streaming = origin_of(hosts.streaming_api);
  const std::string streaming_http = http_form(streaming);
  const std::string website = origin_of(hosts.website);
  const std::string font_styles = origin_of(hosts.font_style_sheets);
  const std::string font_files = origin_of(hosts.font_files);
  const std::vector<std::string> directives{
      directive("default-src", {"'self'"}),
      directive("script-src", {"'self'", "'unsafe-inline'", "'unsafe-eval'"}),
      directive("style-src", {"'self'", "'unsafe-inline'", font_styles}),
      directive("img-src", {"'self'", "data:", "https:", "blob:", platform::kAssetScheme,
                            platform::kAssetOrigin}),
      directive("media-src", {"'self'", "https:", "blob:", "http:"}),
      directive("font-src", {"'self'", "data:", font_files}),
      directive("connect-src", {"'self'", streaming, streaming_http, website, "wss:", "ws:",
                                platform::kCommandChannelScheme, platform::kCommandChannelOrigin}),
      directive("frame-src", {"'self'", streaming, "blob:"}),
  };
  std::string policy;
  for (const std::string& text : directives) {
    if (!policy.empty()) policy += ' ';
    policy += text;
  }
  return policy;
}
