// The listening log: what was on air while the player played, kept by the host in its own file
// beside the key-value store ("velmirana-listening-log.json"), saved whole on every change.
//
// The file is one JSON object whose "entries" member lists the items heard, oldest first, each an
// object with "title", "artist", "artUrl" (texts) and "heardAt" (milliseconds since 1970, UTC).
// Members the host does not know, in the object or in an entry, are kept as they are, so that a
// later build's additions survive this one's saves.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct HeardItem {
  std::string title;
  std::string artist;
  std::int64_t heard_at_ms = 0;
  std::string art_url;
};

class ListeningLog {
 public:
  static constexpr std::size_t kMaxEntries = 5000;
  static constexpr std::chrono::days kMaxAge{90};

  // data_dir / "velmirana-listening-log.json", creating data_dir as the store does.
  static std::filesystem::path path_in(const std::filesystem::path& data_dir);

  // Loads the file as the key-value store loads its own (a damaged file is kept aside and the
  // log starts empty); entries older than kMaxAge before now are left out.
  ListeningLog(std::filesystem::path file, std::chrono::system_clock::time_point now);

  // Adds the item in the order of its time, then drops what is older than kMaxAge before the
  // newest entry and the oldest beyond kMaxEntries. The log changes even when the save fails.
  std::optional<std::string> add(const HeardItem& item);
  std::optional<std::string> clear();

  // The entries, newest first, each with every member the file holds.
  nlohmann::json newest_first() const;

 private:
  std::optional<std::string> save() const;

  const std::filesystem::path file_;
  mutable std::mutex lock_;
  nlohmann::json document_;  // an object whose "entries" is an array of valid entries
};
