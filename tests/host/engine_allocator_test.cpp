#include "platform/web/engine_allocator.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

constexpr const char* kMmap = "MALLOC_MMAP_THRESHOLD_";
constexpr const char* kTrim = "MALLOC_TRIM_THRESHOLD_";

void set_or_unset(const char* name, const char* value) {
  if (value == nullptr) {
    qunsetenv(name);
  } else {
    qputenv(name, value);
  }
}

// Set to `value`, or not set at all when it is null.
void expect_variable(const char* name, const char* value) {
  EXPECT_EQ(qEnvironmentVariableIsSet(name), value != nullptr) << name;
  if (value != nullptr) {
    EXPECT_EQ(qgetenv(name), QByteArray(value)) << name;
  }
}

struct Case {
  const char* given_mmap;
  const char* given_trim;
  const char* expected_mmap;
  const char* expected_trim;
};

// glibc reads the thresholds; elsewhere (the Windows C runtime) nothing reads them, so the
// environment is left exactly as given.
TEST(EngineAllocator, FixesBothThresholdsAndLeavesTheUsersOwnAsGiven) {
#if defined(__GLIBC__)
  const Case cases[] = {
      {nullptr, nullptr, "131072", "131072"},
      {"65536", nullptr, "65536", "131072"},
      {nullptr, "0", "131072", "0"},
      {"1048576", "262144", "1048576", "262144"},
  };
#else
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr},
      {"65536", nullptr, "65536", nullptr},
      {nullptr, "0", nullptr, "0"},
      {"1048576", "262144", "1048576", "262144"},
  };
#endif
  for (const Case& c : cases) {
    set_or_unset(kMmap, c.given_mmap);
    set_or_unset(kTrim, c.given_trim);
    platform::tune_engine_allocator();
    expect_variable(kMmap, c.expected_mmap);
    expect_variable(kTrim, c.expected_trim);
  }
  qunsetenv(kMmap);
  qunsetenv(kTrim);
}

}  // namespace
