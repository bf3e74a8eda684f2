#include "fetch_test_fixture.h"

#include <stdlib.h>

namespace {

constexpr const char* kProxyVariables[] = {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy",
                                           "ALL_PROXY",  "all_proxy",  "NO_PROXY",    "no_proxy"};

}  // namespace

void FetchTest::SetUp() {
  for (const char* name : kProxyVariables) {
    const char* value = getenv(name);
    saved_environment_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    unsetenv(name);
  }
}

void FetchTest::TearDown() {
  for (const auto& [name, value] : saved_environment_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}
