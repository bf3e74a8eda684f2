#include "storage/kept_file.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/files/atomic_file.h"
#include "platform/text/utc_time.h"

namespace fs = std::filesystem;

namespace {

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
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
  } catch (const std::exception&) {
    // The standard library reports a failed read (EIO, EISDIR) by throwing from the stream.
    return std::nullopt;
  }
}

// The run starts empty and the next save would overwrite the file; moving it aside first keeps
// the user's data for a repair by hand. Two damaged loads within one second get distinct names.
// What cannot be moved (a read-only folder) stays where it is.
void keep_aside(const fs::path& file) {
  fs::path stem = file;
  stem += ".unreadable-" + platform::utc_time_stamp(std::chrono::system_clock::now());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path target = stem;
    if (attempt > 0) {
      target += "-";
      target += std::to_string(attempt);
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) continue;
    fs::rename(file, target, error);
    return;
  }
}

// A save interrupted by a crash or a power cut leaves its temporary file behind.
void remove_interrupted_saves(const fs::path& file) {
  const fs::path::string_type prefix =
      file.filename().native() + fs::path(platform::kTemporarySuffix).native();
  std::error_code error;
  for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    if (!entry->path().filename().native().starts_with(prefix)) continue;
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) fs::remove(entry->path(), ignored);
  }
}

}  // namespace

fs::path kept_file_path(const fs::path& data_dir, std::string_view name) {
  create_when_missing(data_dir);
  return data_dir / name;
}

void load_kept_file(const fs::path& file, const std::function<bool(std::string_view text)>& take) {
  remove_interrupted_saves(file);
  if (status_fails(file)) return;
  std::error_code error;
  // A directory, a FIFO or a device is never opened: a FIFO would block start-up for good.
  const bool regular = fs::is_regular_file(fs::status(file, error)) && !error;
  const std::optional<std::string> text =
      regular ? read_whole_file(file) : std::optional<std::string>();
  if (!text || !take(*text)) keep_aside(file);
}

std::optional<std::string> save_kept_file(const fs::path& file, std::string_view text) {
  create_when_missing(file.parent_path());
  return platform::replace_file(file, text);
}
