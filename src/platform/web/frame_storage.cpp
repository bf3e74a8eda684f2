/*
 * Limits what framed pages keep on disk in two ways: a sweep of fixed folders under the storage
 * directory, and a cookie filter on the profile that turns down third-party requests.
 */
#include "platform/web/frame_storage.h"

#include <QWebEngineCookieStore>
#include <array>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// The engine's folders of script-written storage that counts against the per-origin quota.
constexpr std::array<std::string_view, 5> kFrameStorageFolders{
    "Service Worker", "IndexedDB", "File System", "databases", "blob_storage"};

}  // namespace

void clear_frame_storage(const std::filesystem::path& storage_dir) {
  for (const std::string_view folder : kFrameStorageFolders) {
    // This overload reports a failure in `error` instead of throwing, so one locked folder does
    // not keep the loop from the rest.
    std::error_code error;
    std::filesystem::remove_all(storage_dir / folder, error);
  }
}

void refuse_frame_storage(QWebEngineProfile& profile) {
  profile.cookieStore()->setCookieFilter(
      [](const QWebEngineCookieStore::FilterRequest& request) { return !request.thirdParty; });
}

}  // namespace platform
