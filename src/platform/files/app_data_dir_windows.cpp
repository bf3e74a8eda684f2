#include <windows.h>
// shlobj.h needs windows.h before it.
#include <shlobj.h>

#include "platform/files/app_data_dir.h"

namespace platform {

namespace {

std::optional<std::filesystem::path> known_folder(const KNOWNFOLDERID& folder,
                                                  std::string_view identifier) {
  PWSTR path = nullptr;
  const HRESULT found = SHGetKnownFolderPath(folder, 0, nullptr, &path);
  std::optional<std::filesystem::path> dir;
  if (SUCCEEDED(found)) dir = std::filesystem::path(path) / identifier;
  CoTaskMemFree(path);
  return dir;
}

}  // namespace

std::optional<std::filesystem::path> app_data_dir(std::string_view identifier) {
  return known_folder(FOLDERID_RoamingAppData, identifier);
}

// The engine's storage and caches stay on this machine: a roaming profile would copy them at
// every sign-in and sign-out.
std::optional<std::filesystem::path> app_local_dir(std::string_view identifier) {
  return known_folder(FOLDERID_LocalAppData, identifier);
}

}  // namespace platform
