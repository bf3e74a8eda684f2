// XDG desktop entries (the start-at-login entry on Linux).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Exec value running `command` (program, then arguments) exactly, quoted and escaped as the
// Desktop Entry Specification requires.
std::string desktop_entry_exec(const std::vector<std::string>& command);

// A whole application entry named `name` that runs `command`.
std::string desktop_entry(std::string_view name, const std::vector<std::string>& command);

}  // namespace platform
