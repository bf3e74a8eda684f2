// The host's key-value store: the map in memory, saved whole to its file on every change.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "storage/persistent_store.h"

class Storage {
 public:
  // Loads the map held by the file (see load_storage); the file's path is kept for every save.
  explicit Storage(std::filesystem::path file);

  std::optional<std::string> get(const std::string& key) const;

  // Both change the map even when the save fails: the value holds for this run.
  StorageFailure set(const std::string& key, const std::string& value);
  StorageFailure remove(const std::string& key);

 private:
  const std::filesystem::path file_;
  mutable std::mutex lock_;
  StorageMap map_;
};
