// What the station's pages in our frames may keep on the listener's disk.
#pragma once

#include <QWebEngineProfile>
#include <filesystem>

namespace platform {

// Removes, before the engine starts, what web pages stored under the profile's storage folder
// in earlier runs: service workers and their cache storage, IndexedDB, file systems, WebSQL and
// blobs. Our own document keeps nothing there (its preferences are in "Local Storage", which
// stays), so only the station's pages lose anything. Best effort: a folder that cannot be
// removed is left for the next start.
void clear_frame_storage(const std::filesystem::path& storage_dir);

// Refuses cookies, and with them the storage the engine grants by the same rule, to pages
// inside a document of another site: the station's pages in our frames.
void refuse_frame_storage(QWebEngineProfile& profile);

}  // namespace platform
