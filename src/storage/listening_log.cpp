#include "storage/listening_log.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "storage/kept_file.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kFileName = "velmirana-listening-log.json";
constexpr std::string_view kWriteFailed = "listening log write failed: ";
constexpr const char* kEntries = "entries";
constexpr const char* kHeardAt = "heardAt";

bool is_entry(const json& entry) {
  return entry.is_object() && entry.contains("title") && entry["title"].is_string() &&
         entry.contains("artist") && entry["artist"].is_string() && entry.contains("artUrl") &&
         entry["artUrl"].is_string() && entry.contains(kHeardAt) &&
         entry[kHeardAt].is_number_integer();
}

std::int64_t heard_at(const json& entry) { return entry[kHeardAt].get<std::int64_t>(); }

// An object with an array of entries; anything else is a damaged file.
std::optional<json> parse_log_text(std::string_view text) {
  json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object() || !document.contains(kEntries)) return std::nullopt;
  const json& entries = document[kEntries];
  if (!entries.is_array() || !std::all_of(entries.begin(), entries.end(), is_entry)) {
    return std::nullopt;
  }
  return document;
}

void drop_older_than(json& entries, std::int64_t oldest_kept_ms) {
  const auto first_kept = std::find_if(entries.begin(), entries.end(), [&](const json& entry) {
    return heard_at(entry) >= oldest_kept_ms;
  });
  entries.erase(entries.begin(), first_kept);
}

std::int64_t milliseconds_since_epoch(std::chrono::system_clock::time_point moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

constexpr std::int64_t kMaxAgeMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(ListeningLog::kMaxAge).count();

}  // namespace

fs::path ListeningLog::path_in(const fs::path& data_dir) {
  return kept_file_path(data_dir, kFileName);
}

ListeningLog::ListeningLog(fs::path file, std::chrono::system_clock::time_point now)
    : file_(std::move(file)), document_(json::object({{kEntries, json::array()}})) {
  load_kept_file(file_, [this](std::string_view text) {
    std::optional<json> parsed = parse_log_text(text);
    if (parsed) document_ = std::move(*parsed);
    return parsed.has_value();
  });
  json& entries = document_[kEntries];
  // A file written by hand or by another build may hold its entries in any order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const json& a, const json& b) { return heard_at(a) < heard_at(b); });
  drop_older_than(entries, milliseconds_since_epoch(now) - kMaxAgeMs);
}

std::optional<std::string> ListeningLog::add(const HeardItem& item) {
  const std::lock_guard guard(lock_);
  json& entries = document_[kEntries];
  const auto place = std::upper_bound(
      entries.begin(), entries.end(), item.heard_at_ms,
      [](std::int64_t moment, const json& entry) { return moment < heard_at(entry); });
  entries.insert(place, json{{"title", item.title},
                             {"artist", item.artist},
                             {kHeardAt, item.heard_at_ms},
                             {"artUrl", item.art_url}});
  drop_older_than(entries, heard_at(entries.back()) - kMaxAgeMs);
  if (entries.size() > kMaxEntries) {
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
  }
  return save();
}

std::optional<std::string> ListeningLog::clear() {
  const std::lock_guard guard(lock_);
  document_[kEntries] = json::array();
  return save();
}

json ListeningLog::newest_first() const {
  const std::lock_guard guard(lock_);
  const json& entries = document_[kEntries];
  json newest = json::array();
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) newest.push_back(*entry);
  return newest;
}

std::optional<std::string> ListeningLog::save() const {
  std::string text;
  try {
    text = document_.dump(2);
  } catch (const json::type_error& error) {
    // a text that is not UTF-8 cannot be written as JSON
    return std::string(kWriteFailed) + error.what();
  }
  if (auto failure = save_kept_file(file_, text)) return std::string(kWriteFailed) + *failure;
  return std::nullopt;
}
