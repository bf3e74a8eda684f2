/*
 * Parses JSON with a callback that stops at the nesting limit by throwing, and turns both kinds of
 * failure into a message.
 */
#include "platform/text/limited_json.h"

namespace {

// Unrelated to the library's exceptions, so it needs its own catch below.
struct NestingTooDeep {};

}  // namespace

std::variant<nlohmann::json, std::string> parse_limited_json(std::string_view text) {
  const auto limit_nesting = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    // depth counts the arrays and objects around the one being opened
    if (opens && depth >= kMaxJsonNesting) throw NestingTooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text, limit_nesting);
  } catch (const nlohmann::json::exception& error) {
    return std::string(error.what());
  } catch (const NestingTooDeep&) {
    return "nesting deeper than " + std::to_string(kMaxJsonNesting) + " arrays and objects";
  }
}
