// Replacing a file's content so that a reader never sees a partial write.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The temporary file of a replacement is named "<file><kTemporarySuffix><random>".
inline constexpr std::string_view kTemporarySuffix = ".tmp-";

// Writes content to a temporary file beside file, flushes it to disk and renames it over file.
// On any failure the old file stays as it was, the temporary file is removed, and the answer is
// the system's description of what failed.
std::optional<std::string> replace_file(const std::filesystem::path& file,
                                        std::string_view content);

}  // namespace platform
