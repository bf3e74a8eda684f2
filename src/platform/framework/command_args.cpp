/*
 * Decodes keys in order and stops at the first failure. Values read before it stay in the result,
 * so callers check failure before they index values.
 */
#include "platform/framework/command_args.h"

namespace platform {

namespace {

std::string invalid_args(std::string_view command, std::string_view key, std::string_view why) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + std::string(why);
}

}  // namespace

DecodedArgs decode_string_args(std::string_view command, const nlohmann::json& args,
                               std::span<const std::string_view> keys) {
  DecodedArgs decoded;
  for (const std::string_view key : keys) {
    // Arguments that are not an object, null included, take the end iterator and so report the
    // first key as missing.
    const auto found = args.is_object() ? args.find(key) : args.end();
    if (found == args.end()) {
      decoded.failure = invalid_args(
          command, key,
          "command " + std::string(command) + " missing required key " + std::string(key));
      return decoded;
    }
    if (!found->is_string()) {
      decoded.failure = invalid_args(command, key, "expected a string");
      return decoded;
    }
    // Appending in key order is what lets callers find keys[i] at values[i].
    decoded.values.push_back(found->get<std::string>());
  }
  return decoded;
}

}  // namespace platform
