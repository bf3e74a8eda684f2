#include "storage/persistent_store.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "storage/kept_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "velmirana-storage.json";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kWriteFailed = "storage write failed: ";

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

}  // namespace

fs::path storage_path(const fs::path& data_dir) { return kept_file_path(data_dir, kFileName); }

StorageMap load_storage(const fs::path& file) {
  StorageMap map;
  load_kept_file(file, [&map](std::string_view text) {
    std::optional<StorageMap> parsed = parse_storage_text(text);
    if (parsed) map = std::move(*parsed);
    return parsed.has_value();
  });
  return map;
}

StorageFailure save_storage(const fs::path& file, const StorageMap& map) {
  std::string text;
  try {
    // An object in key order, two-space indent: "{}" or one "  key": "value" line per entry.
    text = nlohmann::json(map).dump(2);
  } catch (const nlohmann::json::type_error& error) {
    // a key or value that is not UTF-8 cannot be written as JSON
    return std::string(kWriteFailed) + error.what();
  }
  if (auto failure = save_kept_file(file, text)) return std::string(kWriteFailed) + *failure;
  return std::nullopt;
}
