#include "platform/engine_allocator.h"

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

struct Case {
  const char* given_mmap;
  const char* given_trim;
  const char* expected_mmap;
  const char* expected_trim;
};

TEST(EngineAllocator, FixesBothThresholdsAndLeavesTheUsersOwnAsGiven) {
  const Case cases[] = {
      {nullptr, nullptr, "131072", "131072"},
      {"65536", nullptr, "65536", "131072"},
      {nullptr, "0", "131072", "0"},
      {"1048576", "262144", "1048576", "262144"},
  };
  for (const Case& c : cases) {
    set_or_unset(kMmap, c.given_mmap);
    set_or_unset(kTrim, c.given_trim);
    platform::tune_engine_allocator();
    EXPECT_EQ(qgetenv(kMmap), QByteArray(c.expected_mmap));
    EXPECT_EQ(qgetenv(kTrim), QByteArray(c.expected_trim));
  }
  qunsetenv(kMmap);
  qunsetenv(kTrim);
}

}  // namespace
