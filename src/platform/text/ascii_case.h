// Case-insensitive comparison of ASCII text such as HTTP header names, the same on every system
// and in every locale (strncasecmp is POSIX-only and follows the C locale's idea of a letter).
#pragma once

#include <string_view>

namespace platform {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

constexpr bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

}  // namespace platform
