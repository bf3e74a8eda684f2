/*
 * Accepts a number only when from_chars consumes the whole text, so "12a" and "" give nothing.
 */
#include "platform/text/whole_number.h"

#include <charconv>

std::optional<std::int64_t> parse_whole_number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
