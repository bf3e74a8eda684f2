// The per-user application data folder of an application identifier.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Linux: $XDG_DATA_HOME (or ~/.local/share) / identifier; Windows: roaming AppData / identifier.
// Nothing when the system gives no such folder.
std::optional<std::filesystem::path> app_data_dir(std::string_view identifier);

// The per-user folder for what can be fetched again (the web engine's caches). Windows: local
// AppData / identifier, which does not roam with the profile; Linux: the data folder itself.
std::optional<std::filesystem::path> app_cache_dir(std::string_view identifier);

}  // namespace platform
