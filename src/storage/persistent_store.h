// The JSON file of the host's text-to-text map: its place, loading and saving.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

using StorageMap = std::unordered_map<std::string, std::string>;

// data_dir / "velmirana-storage.json"; creates data_dir (with its parents) when it cannot be
// queried, ignoring a failure to create it.
std::filesystem::path storage_path(const std::filesystem::path& data_dir);

// What went wrong with a save ("storage write failed: …"), or nothing when the file holds the map.
using StorageFailure = std::optional<std::string>;

// The map held by the file, or an empty map when there is no file or it is not exactly one JSON
// object of strings. Anything at the path that cannot be loaded (damaged content, a read error,
// something that is not a regular file) is renamed to "<file>.unreadable-<UTC time stamp>[-n]"
// where it can be, so that the next save does not destroy it. Leftovers of interrupted saves are
// removed first.
StorageMap load_storage(const std::filesystem::path& file);

// Replaces the file with the whole map.
StorageFailure save_storage(const std::filesystem::path& file, const StorageMap& map);
