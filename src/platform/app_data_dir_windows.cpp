/*
 * Joins the identifier to the user's roaming application data folder, without creating it; the
 * result is empty when Windows cannot name that folder.
 */
#include <windows.h>
// shlobj.h needs windows.h before it.
#include <shlobj.h>

#include "platform/app_data_dir.h"

namespace platform {

std::optional<std::filesystem::path> app_data_dir(std::string_view identifier) {
  PWSTR roaming = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
  std::optional<std::filesystem::path> dir;
  if (SUCCEEDED(found)) dir = std::filesystem::path(roaming) / identifier;
  CoTaskMemFree(roaming);
  return dir;
}

}  // namespace platform
