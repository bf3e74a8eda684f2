// Whole numbers written as decimal text, as the page passes them and addresses carry them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of `text` when it is nothing but an optional minus sign and decimal digits, within
// range; nothing otherwise (no blanks, no plus sign, no fraction).
std::optional<std::int64_t> parse_whole_number(std::string_view text);
