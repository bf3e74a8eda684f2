#include "content_policy.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

struct PolicyRow {
  std::string_view directive;
  std::vector<std::string_view> sources;  // "{host}" and "{host:http}" name a station host
};

// The rows of content-policy.json, which the document's meta is made from too.
const std::vector<PolicyRow>& policy_rows() {
  static const std::vector<PolicyRow> rows{
#include "content_policy_rows.inc"
  };
  return rows;
}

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

std::string_view host_named(const StationHosts& hosts, std::string_view name) {
  if (name == "website") return hosts.website;
  if (name == "streamingApi") return hosts.streaming_api;
  if (name == "fontStyleSheets") return hosts.font_style_sheets;
  if (name == "fontFiles") return hosts.font_files;
  throw std::invalid_argument("the content policy names an unknown station host: " +
                              std::string(name));
}

// A source as written, or the origin of the station host it names in braces.
std::string resolve(std::string_view source, const StationHosts& hosts) {
  if (!source.starts_with('{') || !source.ends_with('}')) return std::string(source);
  std::string_view name = source.substr(1, source.size() - 2);
  constexpr std::string_view kOverHttp = ":http";
  const bool over_http = name.ends_with(kOverHttp);
  if (over_http) name.remove_suffix(kOverHttp.size());
  const std::string origin = origin_of(host_named(hosts, name));
  return over_http ? http_form(origin) : origin;
}

// A row's sources with the hosts put in, each once.
std::vector<std::string> resolved_sources(const PolicyRow& row, const StationHosts& hosts) {
  std::vector<std::string> unique;
  for (const std::string_view written : row.sources) {
    std::string source = resolve(written, hosts);
    if (std::find(unique.begin(), unique.end(), source) == unique.end()) {
      unique.push_back(std::move(source));
    }
  }
  return unique;
}

std::string directive(const PolicyRow& row, const StationHosts& hosts) {
  std::string text(row.directive);
  for (const std::string& source : resolved_sources(row, hosts)) text += ' ' + source;
  return text + ';';
}

}  // namespace

std::string compose_content_policy(const StationHosts& hosts) {
  std::string policy;
  for (const PolicyRow& row : policy_rows()) {
    if (!policy.empty()) policy += ' ';
    policy += directive(row, hosts);
  }
  return policy;
}

std::vector<std::string> content_policy_sources(std::string_view directive,
                                                const StationHosts& hosts) {
  for (const PolicyRow& row : policy_rows()) {
    if (row.directive == directive) return resolved_sources(row, hosts);
  }
  return {};
}
