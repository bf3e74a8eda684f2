#include "net/proxy_env.h"

#include <cstdlib>
#include <initializer_list>

namespace {

std::string first_set(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

ProxySetting proxy_from_environment(std::string_view scheme) {
  const bool secure = scheme == "https";
  return {
      .proxy = first_set({secure ? "HTTPS_PROXY" : "HTTP_PROXY",
                          secure ? "https_proxy" : "http_proxy", "ALL_PROXY", "all_proxy"}),
      .no_proxy = first_set({"NO_PROXY", "no_proxy"}),
  };
}
