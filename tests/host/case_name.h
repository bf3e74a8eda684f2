// CaseName: a test name made from the readable case name of a parameterised table row.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

// "304 not modified" -> "304_not_modified": GoogleTest allows only letters, digits and '_'.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.name;
    std::ranges::replace_if(
        name, [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
  }
};
