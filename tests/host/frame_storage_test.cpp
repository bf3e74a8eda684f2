#include "platform/web/frame_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "storage_temp_dir.h"

namespace {

namespace fs = std::filesystem;

void put_file(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "stored";
}

struct Entry {
  const char* path;  // under the profile's storage folder
  bool kept;
};

// What web pages write goes; our preferences (Local Storage), the engine's caches, cookies and
// the quota bookkeeping stay.
constexpr Entry kEntries[] = {
    {"Service Worker/CacheStorage/abc/index", false},
    {"Service Worker/Database/CURRENT", false},
    {"Service Worker/ScriptCache/index", false},
    {"IndexedDB/http_radio.example_0.indexeddb.leveldb/CURRENT", false},
    {"IndexedDB/http_radio.example_0.indexeddb.blob/1/00/1", false},
    {"File System/000/t/00/00000000", false},
    {"databases/Databases.db", false},
    {"blob_storage/a1b2/0", false},
    {"Local Storage/leveldb/000003.log", true},
    {"Session Storage/000003.log", true},
    {"Cache/index", true},
    {"Cookies", true},
    {"QuotaManager", true},
};

TEST(FrameStorage, ClearingRemovesWhatPagesStoredAndKeepsOurPreferences) {
  TempDir dir;
  for (const auto& [path, kept] : kEntries) put_file(dir.path() / path);
  platform::clear_frame_storage(dir.path());
  for (const auto& [path, kept] : kEntries) {
    EXPECT_EQ(fs::exists(dir.path() / path), kept) << path;
  }
}

TEST(FrameStorage, ClearingAFolderWithNothingStoredChangesNothing) {
  TempDir dir;
  platform::clear_frame_storage(dir.path());
  platform::clear_frame_storage(dir.path() / "missing");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
