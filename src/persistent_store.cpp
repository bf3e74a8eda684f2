#include "persistent_store.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/utc_time.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "velmirana-storage.json";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when the path does not exist or cannot be queried.
bool status_fails(const fs::path& path) {
  std::error_code error;
  return !fs::exists(fs::status(path, error)) || error;
}

void create_when_missing(const fs::path& dir) {
  std::error_code ignored;
  if (status_fails(dir)) fs::create_directories(dir, ignored);
}

std::optional<std::string> read_whole_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || in.bad()) return std::nullopt;
  return text;
}

// Exactly one JSON object of strings, white space around it allowed.
std::optional<StorageMap> parse_storage_text(std::string_view text) {
  // The parser would skip a byte-order mark silently; the file format has none.
  if (text.starts_with(kByteOrderMark)) return std::nullopt;
  const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;
  StorageMap map;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) return std::nullopt;
    map.emplace(key, value.get<std::string>());
  }
  return map;
}

// The run starts empty and the next save would overwrite the file; moving it aside first keeps
// the user's data for a repair by hand.
void keep_aside(const fs::path& file) {
  std::error_code ignored;
  fs::path aside = file;
  aside += ".unreadable-" + platform::utc_time_stamp(std::chrono::system_clock::now());
  fs::rename(file, aside, ignored);
}

}  // namespace

fs::path storage_path(const fs::path& data_dir) {
  create_when_missing(data_dir);
  return data_dir / kFileName;
}

StorageMap load_storage(const fs::path& file) {
  if (status_fails(file)) return {};
  const std::optional<std::string> text = read_whole_file(file);
  std::optional<StorageMap> map = text ? parse_storage_text(*text) : std::nullopt;
  if (!map) {
    keep_aside(file);
    return {};
  }
  return std::move(*map);
}

void save_storage(const fs::path& file, const StorageMap& map) {
  create_when_missing(file.parent_path());
  std::string text;
  try {
    // An object in key order, two-space indent: "{}" or one "  key": "value" line per entry.
    text = nlohmann::json(map).dump(2);
  } catch (const nlohmann::json::type_error&) {
    return;  // a key or value that is not UTF-8 cannot be written as JSON
  }
  platform::replace_file(file, text);
}

bool store_set(StorageState& state, const fs::path& file, const std::string& key,
               const std::string& value) {
  const std::lock_guard guard(state.lock);
  state.map.insert_or_assign(key, value);
  save_storage(file, state.map);
  return true;
}

std::optional<std::string> store_get(StorageState& state, const std::string& key) {
  const std::lock_guard guard(state.lock);
  const auto entry = state.map.find(key);
  if (entry == state.map.end()) return std::nullopt;
  return entry->second;
}

bool store_remove(StorageState& state, const fs::path& file, const std::string& key) {
  const std::lock_guard guard(state.lock);
  state.map.erase(key);
  save_storage(file, state.map);
  return true;
}
