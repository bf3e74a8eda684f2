#include "platform/desktop_integration/desktop_entry.h"

namespace platform {

namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Exec quoting: an argument with a reserved character goes in double quotes, inside which ",
// `, $ and \ are backslash-escaped.
std::string quote_argument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string_view::npos) {
    return std::string(argument);
  }
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// The string-value escapes, applied after the Exec quoting (so a literal backslash in a quoted
// argument ends up as four).
std::string escape_value(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string desktop_entry_exec(const std::vector<std::string>& command) {
  std::string exec;
  for (const std::string& argument : command) {
    if (!exec.empty()) exec += ' ';
    for (const char c : quote_argument(argument)) {
      exec += c;
      if (c == '%') exec += '%';  // field codes start with %
    }
  }
  return escape_value(exec);
}

std::string desktop_entry(std::string_view name, const std::vector<std::string>& command) {
  return "[Desktop Entry]\nType=Application\nVersion=1.0\nName=" + escape_value(name) +
         "\nExec=" + desktop_entry_exec(command) + "\nTerminal=false\nStartupNotify=false\n";
}

}  // namespace platform
