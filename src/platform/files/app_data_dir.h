// The per-user application data folder of an application identifier.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Linux: $XDG_DATA_HOME (or ~/.local/share) / identifier; Windows: roaming AppData / identifier.
// Nothing when the system gives no such folder.
std::optional<std::filesystem::path> app_data_dir(std::string_view identifier);

// The per-user folder for what belongs to this machine only (the web engine's storage and
// caches). Windows: local AppData / identifier, which does not roam with the profile, so a
// roaming profile does not copy it at every sign-in and sign-out; Linux: the data folder itself.
std::optional<std::filesystem::path> app_local_dir(std::string_view identifier);

}  // namespace platform
