// The host's persistent text-to-text map and its JSON file.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

using StorageMap = std::unordered_map<std::string, std::string>;

struct StorageState {
  std::mutex lock;
  StorageMap map;
};

// data_dir / "velmirana-storage.json"; creates data_dir (with its parents) when it cannot be
// queried, ignoring a failure to create it.
std::filesystem::path storage_path(const std::filesystem::path& data_dir);

// The map held by the file, or an empty map when there is no file or it is not exactly one JSON
// object of strings. A file that exists but cannot be loaded is renamed to
// "<file>.unreadable-<UTC time stamp>" so that the next save does not destroy it.
StorageMap load_storage(const std::filesystem::path& file);

// Replaces the file with the whole map; any failure is ignored.
void save_storage(const std::filesystem::path& file, const StorageMap& map);

bool store_set(StorageState& state, const std::filesystem::path& file, const std::string& key,
               const std::string& value);
std::optional<std::string> store_get(StorageState& state, const std::string& key);
bool store_remove(StorageState& state, const std::filesystem::path& file, const std::string& key);
