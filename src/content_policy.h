// The content-security policy of our document, composed from the station's hosts.
#pragma once

#include <string>
#include <string_view>

struct StationHosts {
  std::string_view website;
  std::string_view streaming_api;
  std::string_view font_style_sheets;
  std::string_view font_files;
};

// One line: "<directive> <source> ...; <directive> ...;" in a fixed directive order.
std::string compose_content_policy(const StationHosts& hosts);
