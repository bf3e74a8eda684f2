/*
 * Builds both kinds of answer and the refusal texts; a result becomes JSON text at once.
 */
#include "platform/framework/command_result.h"

namespace platform {

CommandResult CommandResult::value(const nlohmann::json& result) {
  return {true, to_json_text(result)};
}

CommandResult CommandResult::failure(std::string text) { return {false, std::move(text)}; }

std::string to_json_text(const nlohmann::json& value) {
  // The -1 keeps the text on one line; the default error handler would throw on invalid UTF-8.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string command_not_found(std::string_view command) {
  return "command " + std::string(command) + " not found";
}

std::string operation_not_allowed(std::string_view operation) {
  return std::string(operation) + " not allowed";
}

}  // namespace platform
