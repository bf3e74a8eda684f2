// Calling a command as a window would, from a test that has no window.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/app.h"

// Dispatches the call and runs the event loop until it is answered; a call left unanswered for
// `within` fails rather than hanging the test.
inline platform::CommandResult dispatch_and_wait(
    platform::App& app, const std::string& command, const nlohmann::json& args,
    std::chrono::milliseconds within = std::chrono::seconds(10)) {
  std::optional<platform::CommandResult> answer;
  app.dispatch(
      platform::Invocation{command, args, nullptr, [&](const platform::CommandResult& result) {
                             EXPECT_FALSE(answer) << "answered twice";
                             answer = result;
                           }});
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  return answer.value_or(platform::CommandResult::failure("no answer in time"));
}
