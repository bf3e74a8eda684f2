// The answer of one command call: a JSON result, or a failure text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

struct CommandResult {
  bool ok;
  std::string payload;  // the result as JSON text when ok, otherwise the failure text

  static CommandResult value(const nlohmann::json& result);
  static CommandResult failure(std::string text);
};

// JSON text of a value; text that is not valid UTF-8 is carried with replacement characters.
std::string to_json_text(const nlohmann::json& value);

std::string command_not_found(std::string_view command);
std::string operation_not_allowed(std::string_view operation);

}  // namespace platform
