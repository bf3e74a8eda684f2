// One command call from a window's document.
#pragma once

#include <QPointer>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/framework/command_result.h"

namespace platform {

class WebWindow;

struct Invocation {
  std::string command;
  nlohmann::json args;         // the argument record
  QPointer<WebWindow> caller;  // null once the calling window is gone
  // Answers the call; to be called exactly once, on the event-loop thread.
  std::function<void(const CommandResult&)> settle;
};

}  // namespace platform
