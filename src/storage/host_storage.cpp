/*
 * Serves reads from the map in memory and writes the whole map out on each change, all under one
 * lock.
 */
#include "storage/host_storage.h"

#include <utility>

// file_ is declared before map_, so it is already set when load_storage reads it.
Storage::Storage(std::filesystem::path file) : file_(std::move(file)), map_(load_storage(file_)) {}

std::optional<std::string> Storage::get(const std::string& key) const {
  const std::lock_guard guard(lock_);
  const auto entry = map_.find(key);
  if (entry == map_.end()) return std::nullopt;
  return entry->second;
}

StorageFailure Storage::set(const std::string& key, const std::string& value) {
  const std::lock_guard guard(lock_);
  map_.insert_or_assign(key, value);
  // Saving under the lock keeps file writes in the order of the changes.
  return save_storage(file_, map_);
}

StorageFailure Storage::remove(const std::string& key) {
  const std::lock_guard guard(lock_);
  map_.erase(key);
  return save_storage(file_, map_);
}
