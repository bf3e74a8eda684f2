// JSON the host did not write itself (a station's documents, files a person or another build may
// have edited) is parsed with a limit on how deep arrays and objects nest: the library's copies,
// comparisons and writes recurse once per level, so a value nested a few hundred thousand deep
// would overflow the stack long after its parse succeeded.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

inline constexpr int kMaxJsonNesting = 128;

// The value, or what is wrong with the text (the parser's own message, or the nesting).
std::variant<nlohmann::json, std::string> parse_limited_json(std::string_view text);
