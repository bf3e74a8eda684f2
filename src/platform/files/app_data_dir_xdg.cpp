/*
 * Works out the data folder from environment variables alone, neither creating it nor checking
 * that it exists.
 */
#include <cstdlib>

#include "platform/files/app_data_dir.h"

namespace platform {

namespace {

std::optional<std::filesystem::path> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // An empty value gives an empty path, which is not absolute, so it counts as unset.
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;  // the XDG rule: relative values are ignored
  return path;
}

}  // namespace

std::optional<std::filesystem::path> app_data_dir(std::string_view identifier) {
  std::optional<std::filesystem::path> data_home = absolute_env("XDG_DATA_HOME");
  if (!data_home) {
    const std::optional<std::filesystem::path> home = absolute_env("HOME");
    if (!home) return std::nullopt;
    data_home = *home / ".local" / "share";
  }
  // With only HOME=/home/u set, "app" gives /home/u/.local/share/app. The identifier must be
  // relative: an absolute one would replace the whole path.
  return *data_home / identifier;
}

std::optional<std::filesystem::path> app_local_dir(std::string_view identifier) {
  return app_data_dir(identifier);
}

}  // namespace platform
