// Calling a command as a window would, from a test that has no window.
#pragma once

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/framework/app.h"

// Dispatches the call and runs the event loop until it is answered; a call left unanswered for
// `within` fails rather than hanging the test. An answer that comes later still finds its
// place: the callback shares it, and reaches the loop only while the loop exists.
inline platform::CommandResult dispatch_and_wait(
    platform::App& app, const std::string& command, const nlohmann::json& args,
    std::chrono::milliseconds within = std::chrono::seconds(10)) {
  auto answer = std::make_shared<std::optional<platform::CommandResult>>();
  QEventLoop loop;
  QPointer<QEventLoop> waiting(&loop);
  app.dispatch(platform::Invocation{command, args, nullptr,
                                    [answer, waiting](const platform::CommandResult& result) {
                                      EXPECT_FALSE(*answer) << "answered twice";
                                      *answer = result;
                                      if (waiting) waiting->quit();
                                    }});
  if (!*answer) {
    QTimer::singleShot(within, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return answer->value_or(platform::CommandResult::failure("no answer in time"));
}
