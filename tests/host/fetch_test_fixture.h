// The fixture of the fetch tests and matchers for their outcomes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "fetch_test_server.h"
#include "net/fetch.h"

// Clears the proxy variables for each test and restores them afterwards.
class FetchTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::map<std::string, std::optional<std::string>> saved_environment_;
};

inline void PrintTo(const FetchOutcome& outcome, std::ostream* os) {
  if (outcome.ok) {
    *os << "success with " << outcome.value.dump();
  } else {
    *os << "failure \"" << outcome.error << "\"";
  }
}

MATCHER_P(Succeeds, value, "succeeds with " + value.dump()) { return arg.ok && arg.value == value; }

MATCHER_P(FailsWith, error_matcher,
          "fails with an error that " + testing::DescribeMatcher<std::string>(error_matcher)) {
  return !arg.ok && testing::Matches(error_matcher)(arg.error);
}
