#include "platform/web/popup_gate.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(PopupGate, LetsOneOpeningThroughPerSecondAndDropsTheRest) {
  platform::PopupGate gate(1s);
  const auto start = platform::PopupGate::Clock::now();
  EXPECT_TRUE(gate.allow(start));
  EXPECT_FALSE(gate.allow(start));
  EXPECT_FALSE(gate.allow(start + 999ms));
  EXPECT_TRUE(gate.allow(start + 1s));
  // A refused request does not push the next opening further out.
  EXPECT_FALSE(gate.allow(start + 1500ms));
  EXPECT_TRUE(gate.allow(start + 2s));
}

}  // namespace
