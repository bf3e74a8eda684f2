// The content-security policy of our document: the table of content-policy.json with the station's
// hosts put in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct StationHosts {
  std::string_view website;
  std::string_view streaming_api;
  std::string_view font_style_sheets;
  std::string_view font_files;
};

// One line: "<directive> <source> ...; <directive> ...;" in the table's order. Throws when the
// table names a host that is not one of these.
std::string compose_content_policy(const StationHosts& hosts);

// The sources of one directive with the station's hosts put in; none for a directive the table
// does not hold.
std::vector<std::string> content_policy_sources(std::string_view directive,
                                                const StationHosts& hosts);
