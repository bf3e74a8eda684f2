// The listening log: what was on air while the player played, kept by the host in its own files
// beside the key-value store.
//
// "velmirana-listening-log.json" is one JSON object whose "entries" member lists the items heard,
// oldest first, each an object with "title", "artist", "artUrl" (texts) and "heardAt"
// (milliseconds since 1970, UTC). Members the host does not know, in the object or in an entry,
// are kept as they are, so that a later build's additions survive this one's saves.
//
// An item added goes to "velmirana-listening-log.journal", one entry per line, so that an add
// writes a line rather than the whole log; every kCompactAfter lines, and at load, the journal is
// folded into the whole file through the atomic writer and removed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// What an add did: the entry as the log keeps it (null when it kept none), and the failure to
// save or the reason the item was refused.
struct HeardAdded {
  nlohmann::json entry;
  std::optional<std::string> failure;
};

// One page of the log, newest first.
struct HeardPage {
  nlohmann::json entries;  // an array
  bool more = false;       // older entries follow
};

class ListeningLog {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr std::size_t kMaxEntries = 5000;
  static constexpr std::chrono::days kMaxAge{90};
  // An item dated further ahead of the host's clock than this (a page whose clock ran ahead) is
  // taken as heard now: kept against the host's own clock, it would outlive everything else.
  static constexpr std::chrono::minutes kFutureMargin{5};
  static constexpr std::size_t kCompactAfter = 100;
  static constexpr std::size_t kMaxPageEntries = 500;

  // data_dir / "velmirana-listening-log.json", creating data_dir as the store does.
  static std::filesystem::path path_in(const std::filesystem::path& data_dir);

  // An empty log over the file; nothing is read before load.
  ListeningLog(std::filesystem::path file, Clock clock);

  // Reads the files as the key-value store reads its own (a damaged file, one nested deeper than
  // the host parses, is kept aside and its entries left out), dates entries from the future now,
  // leaves out those older than kMaxAge and folds the journal into the whole file.
  void load();

  // Adds the item in the order of its time, then drops what is older than kMaxAge before the
  // host's clock and the oldest beyond kMaxEntries. A title or artist past the page's text limit
  // is refused; a picture address past the web address limit (a picture carried whole in a data:
  // address) is left out of the entry. The log changes even when the save fails.
  HeardAdded add(const HeardItem& item);
  std::optional<std::string> clear();

  // Up to `limit` entries heard before `before` (all when none), newest first, each with every
  // member the file holds. Entries heard at the same moment stay on one page, which may then hold
  // a few more.
  HeardPage page(std::optional<std::int64_t> before, std::size_t limit) const;

  // Every entry, newest first.
  nlohmann::json newest_first() const;

 private:
  std::int64_t now_ms() const;
  void keep_within_limits(std::int64_t now);
  std::optional<std::string> append_to_journal(const nlohmann::json& entry);
  std::optional<std::string> compact();

  const std::filesystem::path file_;
  const std::filesystem::path journal_;
  const Clock clock_;
  mutable std::mutex lock_;
  nlohmann::json document_;  // an object whose "entries" is an array of valid entries
  std::size_t journal_lines_ = 0;
};
