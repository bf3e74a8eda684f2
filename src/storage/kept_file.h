// A file in the data folder that the host mirrors one document in: whole saves that a reader never
// sees half done, and loads that keep a damaged file aside instead of letting the next save
// destroy it. The key-value store and the listening log are both kept this way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// data_dir / name; creates data_dir (with its parents) when it cannot be queried, ignoring a
// failure to create it.
std::filesystem::path kept_file_path(const std::filesystem::path& data_dir, std::string_view name);

// Hands the file's text to take, which answers whether it could use it. Anything at the path that
// cannot be used (damaged content, a read error, something that is not a regular file) is renamed
// to "<file>.unreadable-<UTC time stamp>[-n]" where it can be. Leftovers of interrupted saves are
// removed first. No file: take is not called.
void load_kept_file(const std::filesystem::path& file,
                    const std::function<bool(std::string_view text)>& take);

// Replaces the file with text, creating its folder when missing; the system's description of
// what failed, or nothing.
std::optional<std::string> save_kept_file(const std::filesystem::path& file, std::string_view text);
