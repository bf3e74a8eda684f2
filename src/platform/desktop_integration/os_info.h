// What the program knows about the operating system it runs on.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Node.js-style platform names: "linux", "win32", "darwin".
std::string node_platform_name();

// The OS-information facility's answers.
std::string os_platform();  // "linux", "windows", "macos"
std::string os_arch();      // "x86_64", "aarch64", ...
std::string os_family();    // "unix" or "windows"
std::string os_type();      // "linux", "windows", "macos"
std::string os_version();
std::string os_exe_extension();          // "" or "exe"
std::optional<std::string> os_locale();  // BCP 47, when the system names one

}  // namespace platform
